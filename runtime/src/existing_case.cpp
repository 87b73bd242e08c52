#include "existing_case.h"

#include <sys/stat.h>

#include <string_view>

namespace rt::detail {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A folder is looked at as the index looks at it (links followed), so the
// one look serves both.
bool folder_exists(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

void append_name(std::string& path, std::string_view name) {
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
}

std::string joined(std::string path, const std::vector<std::string>& names, std::size_t from = 0) {
    for (std::size_t i = from; i < names.size(); ++i) append_name(path, names[i]);
    return path;
}

}  // namespace

std::string joined_names(const std::string& root, const std::vector<std::string>& names) { return joined(root, names); }

ExistingPath with_existing_case(const std::string& root, std::vector<std::string> names, FolderNameIndex& folders) {
    std::string path = joined(root, names);
    if (names.empty() || exists(path)) return {std::move(path), true};

    // Usually only the last name is missing (a file about to be made): its
    // folder as written is then the place to start.
    std::size_t matched = 0;
    std::string resolved = root;
    struct stat folder_now {};
    bool folder_known = false;
    if (names.size() > 1) {
        std::string folder = path;
        folder.resize(folder.size() - names.back().size() - 1);
        if (folder_exists(folder, folder_now)) {
            matched = names.size() - 1;
            resolved = std::move(folder);
            folder_known = true;
        }
    }
    for (; matched < names.size(); ++matched) {
        std::string next = resolved;
        append_name(next, names[matched]);
        // The whole path was looked at first: not again.
        if (next == path || !exists(next)) {
            const auto other = folders.name_ignoring_case(resolved, names[matched], folder_known ? &folder_now : nullptr);
            if (!other) return {joined(resolved, names, matched), false};
            next = resolved;
            append_name(next, *other);
        }
        folder_known = false;
        resolved = std::move(next);
    }
    return {std::move(resolved), true};
}

}  // namespace rt::detail
