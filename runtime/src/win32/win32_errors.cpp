/*
 * Turns platform error codes into the run-time error numbers and throws the last error as a
 * RuntimeError. It also splits a path at its last slash or backslash into folder and name.
 */
#include "win32_errors.h"

#include <windows.h>

#include "runtime/error.h"

namespace rt::win32 {

int error_number_from_code(unsigned long code, bool missing_means_folder) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
            // A caller that passes missing_means_folder gets kPathNotFound for a missing file
            // instead of kFileNotFound.
            return missing_means_folder ? kPathNotFound : kFileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:
            return kPathNotFound;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return kBadFileName;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return kDiskFull;
        case ERROR_NOT_READY:
        case ERROR_INVALID_DRIVE:
            return kDeviceUnavailable;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
        case ERROR_WRITE_PROTECT:
        // Any code not listed falls here together with the access, sharing, lock, existing-name
        // and write-protect codes.
        default:
            return kPathFileAccess;
    }
}

void raise_last_error(bool missing_means_folder) {
    // GetLastError is read here first, before any other platform call can overwrite it.
    throw RuntimeError(error_number_from_code(GetLastError(), missing_means_folder));
}

namespace {

std::size_t last_separator(const std::string& path) { return path.find_last_of("\\/"); }

}  // namespace

std::string parent_folder(const std::string& path) {
    const auto at = last_separator(path);
    // With no separator, "c:a" gives "c:" and "a" gives ".".
    if (at == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    // A root keeps its separator: "\a" gives "\" and "c:\a" gives "c:\", while "c:\d\a" gives
    // "c:\d".
    if (at == 0 || (at == 2 && path[1] == ':')) return path.substr(0, at + 1);
    return path.substr(0, at);
}

std::string name_part(const std::string& path) {
    const auto at = last_separator(path);
    // With no separator the whole path is the name; a trailing separator gives an empty name.
    return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace rt::win32
