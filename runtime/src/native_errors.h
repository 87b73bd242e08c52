#pragma once
// Error numbers for failed operations on native paths, where the number
// depends on more than errno (a missing folder is 76, a missing file 53).
#include <string>

namespace rt::detail {

// The error number for `err` from an operation on `native_path`. For ENOENT
// it looks whether the folder part exists: 53 when it does, 76 when not.
int error_number_for_path(int err, const std::string& native_path);

// The folder part of a native path ("/" for "/a", "." for "a").
std::string parent_folder(const std::string& native_path);

// A regular file that nobody may write (no write bit at all): read-only in
// the Windows sense, which holds for every user, the superuser included.
bool is_read_only_file(const std::string& native_path);

[[noreturn]] void raise_for_path(int err, const std::string& native_path);

}  // namespace rt::detail
