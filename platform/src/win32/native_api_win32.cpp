#include "platform/native_api.h"
#include "platform/win32_win_api.h"

namespace plat {

// On Windows the profile routines cost nothing extra to load: one kind serves both.
std::unique_ptr<WinApi> native_profile_api(const rt::PathSpace& paths) {
    return std::make_unique<Win32WinApi>(paths);
}

std::unique_ptr<WinApi> native_win_api(const rt::PathSpace& paths, Downloader* downloader) {
    return std::make_unique<Win32WinApi>(paths, downloader);
}

}  // namespace plat
