#pragma once
// The run-time error an action raises; needs the runtime's headers.
#include <functional>

#include "runtime/error.h"

namespace testbase {

// The number of the error that `action` raises, or 0 when it raises none.
inline int error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace testbase
