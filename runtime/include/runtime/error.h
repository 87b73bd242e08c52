#pragma once
// Numbered run-time errors. A trap is a try/catch on RuntimeError in the
// handler; the number tells the trap what went wrong.
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

enum ErrorNumber : int {
    kInvalidCall = 5,
    kOverflow = 6,
    kOutOfMemory = 7,
    kTypeMismatch = 13,
    kBadFileName = 52,
    kFileNotFound = 53,
    kBadFileMode = 54,  // reading a file opened for output, or the reverse
    kFileAlreadyOpen = 55,
    kFileExists = 58,
    kDiskFull = 61,
    kInputPastEnd = 62,
    kPermissionDenied = 70,
    kPathFileAccess = 75,
    kPathNotFound = 76,
    kDeviceUnavailable = 68,
    kInvalidPropertyValue = 380,
    kInvalidPropertyIndex = 381,
    kInvalidPicture = 481,
    kInternalError = 51,
};

// The conventional text of an error number ("File not found" for 53).
std::string error_text(int number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, const std::string& text);
    int number() const noexcept { return number_; }

private:
    int number_;
};

[[noreturn]] void raise(int number);

// Maps an errno value from a failed file operation to the error number a
// program expects for it. ENOENT is 53, or 76 with `missing_means_folder`
// (a file or folder being created, or a folder being listed, is only
// missing when a folder on the way is); ENOTDIR is 76; refused access, a
// folder where a file belongs and an existing name are 75; a full disk is
// 61; a name too long is 52. Callers that can look at the folder part tell
// 76 from 53 themselves.
int error_number_from_errno(int err, bool missing_means_folder = false);

}  // namespace rt
