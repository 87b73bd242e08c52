#include "runtime/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

namespace rt {

std::optional<ReplacingFile> ReplacingFile::create(std::string pattern) {
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return ReplacingFile(fd, std::move(pattern));
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
      replaced_(std::exchange(other.replaced_, true)), unnamed_mode_(other.unnamed_mode_) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!replaced_ && !path_.empty()) ::unlink(path_.c_str());
}

int ReplacingFile::replace(const std::string& native_target, mode_t mode) {
    if (path_.empty()) {
        // Created with its mode; only bits the process's umask took away are
        // set again.
        if (mode != unnamed_mode_ && ::fchmod(fd_, mode) != 0) return errno;
        return name_unnamed(native_target);
    }
    if (::fchmod(fd_, mode) != 0) return errno;
    if (::close(std::exchange(fd_, -1)) != 0) return errno;
    if (::rename(path_.c_str(), native_target.c_str()) != 0) return errno;
    replaced_ = true;
    return 0;
}

namespace {

// The process's umask, read once (reading it means setting it).
mode_t process_umask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

}  // namespace

std::optional<ReplacingFile> ReplacingFile::create_unnamed(const std::string& folder, mode_t mode) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) return std::nullopt;
    ReplacingFile file(fd, std::string());
    file.unnamed_mode_ = mode & ~process_umask();
    return file;
}

int ReplacingFile::name_unnamed(const std::string& native_target) {
    // Through /proc, which lets any user name an open unnamed file.
    const std::string open_file = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, native_target.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    if (::close(std::exchange(fd_, -1)) != 0) {
        // A late write error: the new name goes again, as nothing was there.
        const int err = errno;
        ::unlink(native_target.c_str());
        return err;
    }
    replaced_ = true;
    return 0;
}

}  // namespace rt
