#pragma once
// Small helpers for the names that the Windows routines receive and return.
#include <cstddef>
#include <string>
#include <vector>
#include <string_view>

#include "platform/win_api.h"

namespace plat {

// The extension of the last component of `path` without its point
// ("doc" for "c:\a\x.doc" and for ".doc"); empty when it has none.
std::string extension_of(std::string_view path);

// ASCII lowercase, as the registry compares names.
std::string lowercase(std::string_view text);

// The text of a caller's string argument up to its first NUL; "" for null.
std::string text_of(const char* text);

// Copies `text` and a NUL into `buffer` of `size` characters, cutting the
// text to size - 1 characters. Nothing is written when size is 0.
void copy_truncated(std::string_view text, char* buffer, std::size_t size);

// One step of a key enumeration over `keys`: the buffer contract of
// RegEnumKeyExA (0 and the name, 234 when it does not fit, 259 after the last).
LONG enumerate_key(const std::vector<std::string>& keys, DWORD index, char* name, DWORD* name_size,
                   char* class_name, DWORD* class_size, FILETIME* last_write);

// The arguments RegEnumKeyExA checks before it looks at any key:
// ERROR_INVALID_HANDLE for a key other than the class root,
// ERROR_INVALID_PARAMETER without a name buffer or size; else ERROR_SUCCESS.
LONG check_enum_arguments(HKEY key, const char* name, const DWORD* name_size);

// SHGetFileInfoA's answer for a known type: the record zeroed but for
// `type_name`, cut to fit szTypeName; returns 1 (success).
std::uintptr_t answer_type_name(std::string_view type_name, SHFILEINFOA* psfi);

}  // namespace plat
