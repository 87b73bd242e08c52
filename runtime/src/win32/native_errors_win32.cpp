// The native path facts the portable text files ask for, on Windows.
#include <windows.h>

#include <io.h>

#include <cerrno>
#include <cstdio>

#include "../native_errors.h"
#include "runtime/error.h"
#include "win32_errors.h"

namespace rt::detail {

// In the Microsoft C runtime the N flag makes the stream's handle non-inheritable, so started
// programs do not receive open files.
const char* const kReadBinary = "rbN";
const char* const kWriteBinary = "wbN";

std::string parent_folder(const std::string& native_path) { return win32::parent_folder(native_path); }

// Doubles the buffer from MAX_PATH until the length GetModuleFileNameA returns is below its size;
// a length of 0 gives an empty name.
std::string own_executable() {
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);  // cut short: the name did not fit
    }
}

// The first call asks for the size including the terminator and the second fills the buffer. A
// length at or above that size means the folder changed in between, and an empty string reports
// failure.
std::string working_folder() {
    const DWORD needed = GetCurrentDirectoryA(0, nullptr);
    if (needed == 0) return {};
    std::string buffer(needed, '\0');
    const DWORD length = GetCurrentDirectoryA(needed, buffer.data());
    if (length == 0 || length >= needed) return {};
    buffer.resize(length);
    return buffer;
}

int error_number_for_path(int err, const std::string& native_path) {
    // ENOENT is split by its parent: a parent that is missing or not a folder gives path not
    // found, and otherwise it is file not found. Example: "c:\nope\a.txt" with no c:\nope gives
    // path not found.
    if (err == ENOENT) {
        const DWORD attributes = GetFileAttributesA(parent_folder(native_path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return kPathNotFound;
        return kFileNotFound;
    }
    return error_number_from_errno(err);
}

// A clear _S_IWRITE bit in st_mode counts as read-only.
bool is_read_only(const struct stat& st) { return (st.st_mode & _S_IWRITE) == 0; }

bool is_read_only_file(const std::string& native_path) {
    // Folders never count as read-only files here, and a missing file is not read-only.
    const DWORD attributes = GetFileAttributesA(native_path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void raise_for_path(int err, const std::string& native_path) {
    throw RuntimeError(error_number_for_path(err, native_path));
}

void raise_for_write(int err) { throw RuntimeError(error_number_from_errno(err, true)); }

// A disk file only: a folder or a device is refused with 75.
std::FILE* open_plain_file_for_input(const PathSpace& paths, std::string_view windows_path) {
    const std::string native_path = paths.to_native(windows_path);
    std::FILE* file = std::fopen(native_path.c_str(), kReadBinary);
    if (file == nullptr) raise_for_path(errno, native_path);
    // GetFileType on the stream's OS handle tells disk files apart from consoles, pipes and
    // devices; a file that is not on disk is closed before the throw.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
        std::fclose(file);
        throw RuntimeError(kPathFileAccess);
    }
    return file;
}

}  // namespace rt::detail
