#include "runtime/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "partial_names.h"

namespace rt {
namespace {

// mkostemp's letters and digits.
constexpr std::string_view kRandom = "XXXXXX";
static_assert(kRandom.size() == detail::kPartialRandomLength);

// Removes `name` when it is a plain file that nobody holds locked.
void remove_if_abandoned(int folder_fd, const char* name) {
    const int fd = ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder_fd, name, 0);
    ::close(fd);
}

}  // namespace

std::optional<ReplacingFile> ReplacingFile::beside(const std::string& native_target) {
    const auto slash = native_target.find_last_of('/');
    if (slash == std::string::npos || slash + 1 == native_target.size()) {
        errno = EISDIR;  // no file name to replace
        return std::nullopt;
    }
    std::string path = native_target.substr(0, slash + 1);
    path += detail::kPartialPrefix;
    path += kRandom;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Held until closed (or the process ends), so that a clean-up in
    // another process passes this file by while it is written.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return ReplacingFile(fd, std::move(path));
}

void ReplacingFile::remove_leftovers(const std::string& native_folder) noexcept {
    DIR* folder = ::opendir(native_folder.c_str());
    if (folder == nullptr) return;
    while (const dirent* entry = ::readdir(folder))
        if (detail::is_partial_name(entry->d_name)) remove_if_abandoned(::dirfd(folder), entry->d_name);
    ::closedir(folder);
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
    // A duplicate keeps the lock until the rename; closing the file itself
    // still reports a late write error.
    const int lock_holder = ::dup(fd_);
    const int closed = ::close(std::exchange(fd_, -1));
    const int err = closed != 0 ? errno : ::rename(path_.c_str(), native_target.c_str()) != 0 ? errno : 0;
    if (lock_holder >= 0) ::close(lock_holder);
    if (err == 0) replaced_ = true;
    return err;
}

namespace {

// The process's umask, read once (reading it means setting it), as the
// program starts: while it is set to another value, files that other
// threads create would get that one.
mode_t read_umask() {
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}
const mode_t kProcessUmask = read_umask();

mode_t process_umask() { return kProcessUmask; }

// Named by its descriptor, which kernels since 6.10 allow for a file its
// process opened (older ones only with a capability, ENOENT otherwise);
// else through /proc, which lets any user, at the cost of a walk through it.
bool named_from_descriptor(int fd, const std::string& native_target) {
    if (::linkat(fd, "", AT_FDCWD, native_target.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    const std::string open_file = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, native_target.c_str(), AT_SYMLINK_FOLLOW) == 0;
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
    if (!named_from_descriptor(fd_, native_target)) return errno;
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
