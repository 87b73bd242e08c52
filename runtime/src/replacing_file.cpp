#include "runtime/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace rt {

std::optional<ReplacingFile> ReplacingFile::create(std::string pattern) {
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return ReplacingFile(fd, std::move(pattern));
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
      replaced_(std::exchange(other.replaced_, true)) {}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!replaced_) ::unlink(path_.c_str());
}

int ReplacingFile::replace(const std::string& native_target, mode_t mode) {
    if (::fchmod(fd_, mode) != 0) return errno;
    if (::close(std::exchange(fd_, -1)) != 0) return errno;
    if (::rename(path_.c_str(), native_target.c_str()) != 0) return errno;
    replaced_ = true;
    return 0;
}

}  // namespace rt
