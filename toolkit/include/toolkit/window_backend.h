#pragma once
// The platform's real windows, for a program that shows its window: FLTK on
// Linux, the platform's own controls on Windows. The programs' mains pick
// it here, so they are one source for both.
#include <memory>

#include "toolkit/backend.h"

namespace tk {

class WindowBackend : public Backend {
public:
    // Once the form exists and before Load runs: gets ready meanwhile what
    // the window's first paint needs (as its table gives it), so that the
    // first paint is quick and shows the finished window.
    virtual void prepare_window_in_background(const Form& form) = 0;
};

std::unique_ptr<WindowBackend> native_window_backend();

}  // namespace tk
