/*
 * Builds the list of registered ".ext" keys from the shared-mime-info globs2 files.
 * mime_data_folders gives the folders in lookup order, and registered_extension_keys reads each
 * folder's mime/globs2 through extensions_in_globs2. It keeps the first spelling of each extension
 * regardless of case and sorts the result with registry_name_less.
 */
#include "mime_globs.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "user_profile.h"
#include "windows_names.h"

namespace plat {
namespace {

// Always returns at least one part. "a::b" splits into "a", "" and "b", and a trailing separator
// adds an empty last part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool is_control(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

bool is_weight(std::string_view field) {
    return !field.empty() &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Needs at least one character on each side of the first '/', and no control characters anywhere.
bool is_mime_type(std::string_view field) {
    const auto slash = field.find('/');
    return slash != std::string_view::npos && slash > 0 && slash + 1 < field.size() &&
           std::none_of(field.begin(), field.end(), is_control);
}

// The most characters a registry key name holds.
constexpr std::size_t kMaxKeyName = 255;

// A registry key name cannot hold a backslash, nor more than 255
// characters with its dot; wildcards make it no plain extension.
bool is_plain_extension(std::string_view ext) {
    // The +1 counts the dot added in front, so 254 characters pass and 255 do not.
    if (ext.empty() || ext.size() + 1 > kMaxKeyName) return false;
    return std::none_of(ext.begin(), ext.end(), [](char c) {
        return is_control(c) || c == '*' || c == '?' || c == '[' || c == ']' || c == '\\';
    });
}

// A missing or unreadable file reads as empty text and so adds no extensions.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Uppercases ASCII letters only; all other bytes stay as they are.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::vector<std::string> extensions_in_globs2(std::string_view text) {
    std::vector<std::string> found;
    for (std::string_view line : split(text, '\n')) {
        // Drops the '\r' of lines that end in CRLF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = split(line, ':');
        // Fields after the pattern, such as flags, are ignored.
        if (fields.size() < 3 || !is_weight(fields[0]) || !is_mime_type(fields[1])) continue;
        const std::string_view pattern = fields[2];
        // Needs at least one character after "*.", so a bare "*." is skipped.
        if (pattern.size() < 3 || pattern.substr(0, 2) != "*.") continue;
        if (!is_plain_extension(pattern.substr(2))) continue;
        // Keeps the dot, so "*.txt" gives ".txt".
        found.emplace_back(pattern.substr(1));
    }
    return found;
}

std::vector<std::string> mime_data_folders() {
    std::vector<std::string> folders;
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (data_home && *data_home) {
        folders.emplace_back(data_home);
    } else {
        const std::string home = native_home_folder();
        if (!home.empty()) folders.push_back(home + "/.local/share");
    }
    const char* data_dirs = std::getenv("XDG_DATA_DIRS");
    const std::string_view dirs = data_dirs && *data_dirs ? data_dirs : "/usr/local/share:/usr/share";
    for (std::string_view dir : split(dirs, ':')) {
        // Empty entries, as from "a::b" or a trailing ':', are skipped.
        if (!dir.empty()) folders.emplace_back(dir);
    }
    return folders;
}

std::vector<std::string> registered_extension_keys(const std::vector<std::string>& data_folders) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const std::string& folder : data_folders) {
        for (std::string& ext : extensions_in_globs2(read_file(folder + "/mime/globs2"))) {
            // Folders come in lookup order, so the user's folder decides the spelling of a
            // duplicate such as ".JPG" against ".jpg".
            if (seen.insert(lowercase(ext)).second) keys.push_back(std::move(ext));
        }
    }
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return registry_name_less(a, b); });
    return keys;
}

bool registry_name_less(std::string_view a, std::string_view b) {
    // Compares bytes as unsigned after uppercasing, so ".abc" sorts before ".B" because 'A' < 'B'.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            return static_cast<unsigned char>(upper(x)) <
                                                   static_cast<unsigned char>(upper(y));
                                        });
}

}  // namespace plat
