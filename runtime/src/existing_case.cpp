#include "existing_case.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>

namespace rt::detail {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void append_name(std::string& path, std::string_view name) {
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
}

std::string joined(std::string path, const std::vector<std::string>& names, std::size_t from = 0) {
    for (std::size_t i = from; i < names.size(); ++i) append_name(path, names[i]);
    return path;
}

// ASCII letters only: names are bytes here, and no code page is known.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The name of `folder` equal to `wanted` but for case; the first in byte
// order when several are, so the choice never depends on the folder's order.
std::optional<std::string> name_ignoring_case(const std::string& folder, std::string_view wanted) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (same_ignoring_case(name, wanted) && (!found || name < *found)) found = std::string(name);
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string with_existing_case(const std::string& root, std::vector<std::string> names) {
    std::string path = joined(root, names);
    if (names.empty() || exists(path)) return path;

    // Usually only the last name is missing (a file about to be made): its
    // folder as written is then the place to start.
    std::size_t matched = 0;
    std::string resolved = root;
    if (names.size() > 1) {
        std::string folder = joined(root, names);
        folder.resize(folder.size() - names.back().size() - 1);
        if (exists(folder)) {
            matched = names.size() - 1;
            resolved = std::move(folder);
        }
    }
    for (; matched < names.size(); ++matched) {
        std::string next = resolved;
        append_name(next, names[matched]);
        if (!exists(next)) {
            const auto other = name_ignoring_case(resolved, names[matched]);
            if (!other) return joined(resolved, names, matched);
            next = resolved;
            append_name(next, *other);
        }
        resolved = std::move(next);
    }
    return resolved;
}

}  // namespace rt::detail
