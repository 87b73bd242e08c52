/*
 * Maps errno values from operations on native paths to the runtime's error numbers and throws them
 * as RuntimeError, and answers a few facts about native paths: a path's parent, the working
 * folder, the running program's file and whether a file is read-only. open_plain_file_for_input
 * opens a file through the path space's own lookup and then refuses anything that is not a regular
 * file.
 */
#include "native_errors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "path_open.h"
#include "runtime/error.h"

namespace rt::detail {

const char* const kReadBinary = "rbe";
const char* const kWriteBinary = "wbe";

// Cuts at the last slash only, so "/a/b" gives "/a" and "/a/" gives "/a" rather than "/".
std::string parent_folder(const std::string& native_path) {
    auto slash = native_path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return native_path.substr(0, slash);
}

std::string working_folder() {
    std::string buffer(4096, '\0');
    // getcwd fails with ERANGE when the buffer is too short, so the buffer doubles from 4096 until
    // the path fits; any other failure gives "".
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    // getcwd ends the path with a NUL, and everything from there on is padding.
    buffer.resize(buffer.find('\0'));
    return buffer;
}

std::string own_executable() {
    std::string buffer(4096, '\0');
    for (;;) {
        // readlink adds no NUL and truncates without an error, so a length equal to the buffer
        // size may be cut short: only a shorter result is known to be whole, and anything else
        // retries with twice the room.
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int error_number_for_path(int err, const std::string& native_path) {
    if (err == ENOENT) {
        struct stat st {};
        std::string parent = parent_folder(native_path);
        // For "/x/y", a missing or non-folder "/x" gives kPathNotFound; an existing "/x" means
        // only the file is missing.
        if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
        return kFileNotFound;
    }
    return error_number_from_errno(err);
}

bool is_read_only(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

bool is_read_only_file(const std::string& native_path) {
    struct stat st {};
    // A failed stat answers false, and so does anything that is not a regular file.
    if (stat(native_path.c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && is_read_only(st);
}

void raise_for_path(int err, const std::string& native_path) {
    throw RuntimeError(error_number_for_path(err, native_path));
}

void raise_for_write(int err) { throw RuntimeError(error_number_from_errno(err, true)); }

// Opening without blocking and looking before reading keeps a named pipe or
// a device from holding the program forever. (O_NONBLOCK changes nothing for
// the reads of a plain file.)
std::FILE* open_plain_file_for_input(const PathSpace& paths, std::string_view windows_path) {
    std::string native_path;
    // O_NONBLOCK lets the open of a named pipe with no writer return at once instead of waiting.
    const int fd = open_in_path_space(paths, windows_path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, native_path);
    if (fd < 0) raise_for_path(errno, native_path);
    struct stat st {};
    // fstat on the descriptor checks what was actually opened, not what the path names a moment
    // later.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw RuntimeError(kPathFileAccess);
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        // errno is saved before close, which may overwrite it; on failure fdopen leaves the
        // descriptor open, so it is closed here.
        const int err = errno;
        ::close(fd);
        throw RuntimeError(error_number_from_errno(err));
    }
    return file;
}

}  // namespace rt::detail
