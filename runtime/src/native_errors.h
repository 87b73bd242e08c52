#pragma once
// Error numbers for failed operations on native paths, where the number
// depends on more than errno (a missing folder is 76, a missing file 53),
// and the few native path facts that several routines ask for.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/path_space.h"

namespace rt::detail {

// The error number for `err` from an operation on `native_path`. For ENOENT
// it looks whether the folder part exists: 53 when it does, 76 when not.
int error_number_for_path(int err, const std::string& native_path);

// The folder part of a native path ("/" for "/a", "." for "a").
std::string parent_folder(const std::string& native_path);

// fopen modes for a whole file in binary, not handed on to the programs
// this one starts: each C library has its own letter for that.
extern const char* const kReadBinary;
extern const char* const kWriteBinary;

// Opens a text file of the programs' path space for input. Only a plain
// file is one: a folder, a named pipe or a device is refused with 75, and
// never held open waiting.
std::FILE* open_plain_file_for_input(const PathSpace& paths, std::string_view windows_path);

// The absolute path of the running program's own file, or "" when it
// cannot be read.
std::string own_executable();

// The native working folder, or "" when it cannot be read; each caller
// chooses its own fallback.
std::string working_folder();

// No write bit at all: read-only in the Windows sense, which holds for
// every user, the superuser included.
bool is_read_only(const struct stat& st);

// A regular file that is read-only in that sense.
bool is_read_only_file(const std::string& native_path);

[[noreturn]] void raise_for_path(int err, const std::string& native_path);

// Errors of creating a file, writing it, closing it or renaming it into
// place: a missing name means a missing folder (76), and a full disk keeps
// its own number.
[[noreturn]] void raise_for_write(int err);

}  // namespace rt::detail
