/*
 * Answers Windows name queries from in-memory data: path extensions, ASCII lowercasing through
 * rt::lowercase_ascii, null-safe C strings, one step of a registry key enumeration and a shell
 * type-name record. Output buffers are filled the Windows way, NUL-terminated and bounded by the
 * caller's size, with answer_type_name reusing copy_truncated.
 */
#include "windows_names.h"

#include <algorithm>
#include <cstring>

#include "runtime/name_order.h"

namespace plat {

std::string extension_of(std::string_view path) {
    // The last separator of either kind is found first, so a point inside a folder name is
    // ignored: "c:\a.b\x" gives the name "x" and no extension.
    const auto folder_end = path.find_last_of("\\/");
    const std::string_view name = folder_end == std::string_view::npos ? path : path.substr(folder_end + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    return std::string(name.substr(dot + 1));
}

std::string lowercase(std::string_view text) { return rt::lowercase_ascii(text); }

std::string text_of(const char* text) { return text ? std::string(text) : std::string(); }

void copy_truncated(std::string_view text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    // size - 1 leaves room for the NUL: "hello" into a buffer of size 4 becomes "hel" and a NUL.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

LONG enumerate_key(const std::vector<std::string>& keys, DWORD index, char* name, DWORD* name_size,
                   char* class_name, DWORD* class_size, FILETIME* last_write) {
    if (index >= keys.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& key_name = keys[index];
    // The name and its NUL must both fit, so "abc" needs *name_size of at least 4; otherwise
    // nothing is written.
    if (key_name.size() + 1 > *name_size) return ERROR_MORE_DATA;
    // The NUL is copied too, but the size written back excludes it, so "abc" reports 3.
    std::memcpy(name, key_name.c_str(), key_name.size() + 1);
    *name_size = static_cast<DWORD>(key_name.size());
    if (class_name != nullptr && class_size != nullptr && *class_size > 0) {
        class_name[0] = '\0';
        *class_size = 0;
    }
    if (last_write != nullptr) *last_write = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LONG check_enum_arguments(HKEY key, const char* name, const DWORD* name_size) {
    if (key != HKEY_CLASSES_ROOT) return ERROR_INVALID_HANDLE;
    if (name == nullptr || name_size == nullptr) return ERROR_INVALID_PARAMETER;
    return ERROR_SUCCESS;
}

std::uintptr_t answer_type_name(std::string_view type_name, SHFILEINFOA* psfi) {
    *psfi = SHFILEINFOA{};
    copy_truncated(type_name, psfi->szTypeName, sizeof psfi->szTypeName);
    return 1;
}

}  // namespace plat
