#include "path_open.h"

#include <fcntl.h>

#include <cerrno>

namespace rt::detail {

int open_in_path_space(const PathSpace& paths, std::string_view windows_path, int flags, std::string& native) {
    native = paths.as_written(windows_path);
    const int fd = ::open(native.c_str(), flags);
    // Any other failure means the path exists as written: to_native would
    // give the same path.
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
    const int missing = errno;
    std::string existing = paths.to_native(windows_path);
    if (existing == native) {
        errno = missing;
        return -1;
    }
    native = std::move(existing);
    return ::open(native.c_str(), flags);
}

}  // namespace rt::detail
