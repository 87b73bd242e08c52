#include "runtime/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

namespace rt {
namespace {

// Hidden, so no file list shows it.
constexpr std::string_view kPrefix = ".hwm-partial-";
constexpr std::string_view kRandom = "XXXXXX";  // mkostemp's letters and digits

}  // namespace

std::optional<ReplacingFile> ReplacingFile::beside(const std::string& native_target) {
    const auto slash = native_target.find_last_of('/');
    if (slash == std::string::npos || slash + 1 == native_target.size()) {
        errno = EISDIR;  // no file name to replace
        return std::nullopt;
    }
    std::string path = native_target.substr(0, slash + 1);
    path += kPrefix;
    path += kRandom;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return ReplacingFile(fd, std::move(path));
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
