#pragma once
// Numbered run-time errors. A trap is a try/catch on rt::Error in the
// handler; error_number tells the trap what went wrong.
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

// What a trap catches: every error, numbered or not (out of memory, a
// library's exception). The program's end is not an error and passes by.
using Error = std::exception;

// The number of any error: a RuntimeError's own, 7 for out of memory, 51
// for anything else. Traps and the report of an untrapped error read it
// here, so both give every error the same number.
int error_number(const Error& error) noexcept;

// The text that goes with it: a RuntimeError's own, else the conventional one.
std::string error_description(const Error& error);

// Maps an errno value from a failed file operation to the error number a
// program expects for it. ENOENT is 53, or 76 with `missing_means_folder`
// (a file or folder being created, or a folder being listed, is only
// missing when a folder on the way is); ENOTDIR is 76; refused access, a
// folder where a file belongs and an existing name are 75; a full disk is
// 61; a name too long is 52. Callers that can look at the folder part tell
// 76 from 53 themselves.
int error_number_from_errno(int err, bool missing_means_folder = false);

}  // namespace rt
