/*
 * Maps error numbers to their messages, and turns caught errors and errno values into those
 * numbers. A RuntimeError carries a number and a text, and raise throws one with the standard
 * text. error_number and error_description accept any Error. A RuntimeError gives its own number
 * and text, bad_alloc counts as out of memory, and anything else counts as an internal error.
 */
#include "runtime/error.h"

#include <cerrno>
#include <new>

namespace rt {

std::string error_text(int number) {
    switch (number) {
        case kInvalidCall: return "Invalid procedure call or argument";
        case kOverflow: return "Overflow";
        case kOutOfMemory: return "Out of memory";
        case kInternalError: return "Internal error";
        case kDeviceUnavailable: return "Device unavailable";
        case kInvalidPropertyValue: return "Invalid property value";
        case kInvalidPropertyIndex: return "Invalid property array index";
        case kInvalidPicture: return "Invalid picture";
        case kTypeMismatch: return "Type mismatch";
        case kBadFileName: return "Bad file name or number";
        case kFileNotFound: return "File not found";
        case kBadFileMode: return "Bad file mode";
        case kFileAlreadyOpen: return "File already open";
        case kFileExists: return "File already exists";
        case kDiskFull: return "Disk full";
        case kInputPastEnd: return "Input past end of file";
        case kPermissionDenied: return "Permission denied";
        case kPathFileAccess: return "Path/File access error";
        case kPathNotFound: return "Path not found";
        // Any number without a message of its own gets this generic text.
        default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, error_text(number)) {}

// The text may differ from error_text(number). error_description returns it as it stands.
RuntimeError::RuntimeError(int number, const std::string& text)
    : std::runtime_error(text), number_(number) {}

void raise(int number) { throw RuntimeError(number); }

int error_number(const Error& error) noexcept {
    if (const auto* numbered = dynamic_cast<const RuntimeError*>(&error)) return numbered->number();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return kOutOfMemory;
    return kInternalError;
}

std::string error_description(const Error& error) {
    // A RuntimeError keeps the text it was built with. Other errors get the standard text for the
    // number error_number assigns them.
    if (dynamic_cast<const RuntimeError*>(&error) != nullptr) return error.what();
    return error_text(error_number(error));
}

int error_number_from_errno(int err, bool missing_means_folder) {
    switch (err) {
        case ENOENT:
            // Creating a name, or listing a folder, fails this way only when
            // a folder on the way is missing.
            return missing_means_folder ? kPathNotFound : kFileNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case ENAMETOOLONG:
        case EILSEQ:
            return kBadFileName;
        // Running out of quota and a file grown too large are both reported as disk full.
        case ENOSPC:
#ifdef EDQUOT  // not in every C library
        case EDQUOT:
#endif
        case EFBIG:
            return kDiskFull;
        case ETXTBSY:
            return kPermissionDenied;
        // These share the default's result, path/file access error, as does every errno not named
        // above.
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST:
        default:
            return kPathFileAccess;
    }
}

}  // namespace rt
