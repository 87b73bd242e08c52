/*
 * On POSIX systems the full API is a PosixWinApi built over the caller's path space and
 * downloader.
 */
#include "platform/native_api.h"
#include "platform/posix_win_api.h"

namespace plat {

std::unique_ptr<WinApi> native_win_api(const rt::PathSpace& paths, Downloader* downloader) {
    return std::make_unique<PosixWinApi>(paths, downloader);
}

}  // namespace plat
