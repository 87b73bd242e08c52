#include "platform/native_api.h"
#include "platform/posix_profile_api.h"

namespace plat {

std::unique_ptr<WinApi> native_profile_api(const rt::PathSpace& paths) {
    return std::make_unique<PosixProfileApi>(paths);
}

}  // namespace plat
