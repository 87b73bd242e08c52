#pragma once
// The platform's error codes as the run-time error numbers the programs
// expect, the same numbers as for the errno values on Linux.
#include <string>

namespace rt::win32 {

// 2 file not found is 53, or 76 with `missing_means_folder`; 3 path not
// found is 76; refused access, sharing and lock conflicts, an existing name
// and a write-protected disk are 75; a full disk 61; a bad or too long
// name 52; a drive that is not ready or not there 68.
int error_number_from_code(unsigned long code, bool missing_means_folder = false);

[[noreturn]] void raise_last_error(bool missing_means_folder = false);

// The folder part of a path ("c:\" for "c:\a", "." for "a").
std::string parent_folder(const std::string& path);

// The last name of a path.
std::string name_part(const std::string& path);

}  // namespace rt::win32
