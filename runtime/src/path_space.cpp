/*
 * Maps Windows-style paths onto native paths through a table from drive letters to native roots,
 * and maps native paths back. split turns a drive path, a rooted path or a relative one into a
 * native root and a list of names, using the working folder where needed. as_written joins those
 * names unchanged, while locate and to_native correct their case against the disk through a
 * FolderNameIndex made on first use. to_windows and drive_holding choose the drive whose root
 * holds the path, preferring the longest root.
 */
#include "runtime/path_space.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "existing_case.h"
#include "folder_name_index.h"
#include "native_errors.h"
#include "runtime/error.h"

namespace rt {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_separator(char c) { return c == '\\' || c == '/'; }

// A native root without its trailing '/', except "/" itself.
std::string trimmed_root(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // For example "/srv/c//" becomes "/srv/c", and "///" becomes "/".
    return root;
}

// Relative paths and the current drive cannot do without it.
std::string working_folder_or_throw() {
    std::string cwd = detail::working_folder();
    if (cwd.empty()) throw RuntimeError(kPathNotFound);
    return cwd;
}

// The part of `path` below `root` ("" for the root itself), or nothing when
// `root` does not hold `path`.
bool below_root(const std::string& root, std::string_view path, std::string_view* remainder) {
    // The root "/" holds every absolute path: "/a/b" leaves "a/b".
    if (root == "/") {
        if (path.empty() || path.front() != '/') return false;
        *remainder = path.substr(1);
        return true;
    }
    // The prefix must end at a slash or at the path's end: the root "/srv/c" holds "/srv/c" and
    // "/srv/c/x", but not "/srv/cd".
    if (path.substr(0, root.size()) != root) return false;
    std::string_view rest = path.substr(root.size());
    if (!rest.empty() && rest.front() != '/') return false;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    *remainder = rest;
    return true;
}

// Appends the names of `path` to `names`, collapsing "." and "..". ".."
// stops at the root the names are relative to.
void append_names(std::vector<std::string>& names, std::string_view path) {
    // start runs up to size itself so that the name after the last separator is read too. Both
    // separators count: "a/.\b/../c" yields ["a", "c"], and empty names from doubled separators
    // are skipped.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !is_separator(path[end])) ++end;
        std::string_view name = path.substr(start, end - start);
        if (name == "..") {
            // At the root ".." is dropped, so "\..\a" means "\a".
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.emplace_back(name);
        }
        start = end + 1;
    }
}

}  // namespace

PathSpace::PathSpace(std::map<char, std::string> drives) {
    for (auto& [letter, root] : drives) {
        // Letters are stored in lower case, so 'C' and 'c' share one entry; in map order 'c' comes
        // later and overwrites it.
        if (!is_letter(letter) || root.empty() || root.front() != '/') throw RuntimeError(kInvalidCall);
        drives_[lower(letter)] = trimmed_root(std::move(root));
    }
}

PathSpace PathSpace::from_environment() {
    const char* setting = std::getenv("HWM_DRIVES");
    // When the variable is unset, empty or holds no valid entry, the default-constructed space is
    // used.
    if (setting == nullptr || *setting == '\0') return PathSpace();
    // "c=/srv/c;d=/media/d"; entries that are not a letter, '=' and an
    // absolute folder are left out.
    std::map<char, std::string> drives;
    std::string_view text = setting;
    while (!text.empty()) {
        auto end = text.find(';');
        std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // For example "C=/srv/c" gives 'c' -> "/srv/c", while "d=media" is skipped; the
        // constructor still trims the root.
        if (entry.size() >= 3 && is_letter(entry[0]) && entry[1] == '=' && entry[2] == '/')
            drives[lower(entry[0])] = std::string(entry.substr(2));
    }
    if (drives.empty()) return PathSpace();
    return PathSpace(std::move(drives));
}

void PathSpace::split(std::string_view windows_path, std::string& root, std::vector<std::string>& names) const {
    // An embedded NUL would cut the native path short at c_str, so it is refused.
    if (windows_path.empty() || windows_path.find('\0') != std::string_view::npos)
        throw RuntimeError(kBadFileName);

    std::string_view rest = windows_path;
    if (rest.size() >= 2 && rest[1] == ':' && is_letter(rest[0])) {
        char drive = lower(rest[0]);
        root = root_of(drive);
        rest.remove_prefix(2);
        // With c=/srv/c and a working folder of /srv/c/w, "c:a" gives /srv/c/w/a; when the working
        // folder is under another drive, it gives /srv/c/a.
        if (rest.empty() || !is_separator(rest.front())) {
            // "c:a": the working folder when c: is the current drive.
            std::string cwd = working_folder_or_throw();
            std::string_view below;
            if (drive == drive_holding(cwd) && below_root(root, cwd, &below)) append_names(names, below);
        }
    } else if (is_separator(rest.front())) {
        root = root_of(current_drive());
    } else {
        // Relative to the working folder: below the drive holding it, or in
        // the native tree when none does.
        std::string cwd = working_folder_or_throw();
        std::string_view below;
        auto it = drives_.find(drive_holding(cwd));
        // A working folder under no drive is kept as it is, starting from the native "/".
        if (it != drives_.end() && below_root(it->second, cwd, &below)) {
            root = it->second;
        } else {
            root.assign(1, '/');  // (a string literal here trips a false -Wrestrict in GCC 12)
            below = std::string_view(cwd).substr(1);
        }
        append_names(names, below);
    }
    // The path's own names come last, so its ".." can climb out of the working folder's names but
    // never above the root.
    append_names(names, rest);
}

std::string PathSpace::to_native(std::string_view windows_path) const { return locate(windows_path).path; }

PathSpace::Located PathSpace::locate(std::string_view windows_path) const {
    std::string root;
    std::vector<std::string> names;
    split(windows_path, root, names);
    // Made on the first lookup, so a path space used only for as_written never builds an index.
    if (!folder_names_.index) folder_names_.index = std::make_shared<detail::FolderNameIndex>();
    detail::ExistingPath found = detail::with_existing_case(root, std::move(names), *folder_names_.index);
    return {std::move(found.path), found.exists};
}

void PathSpace::forget_folder_names() const {
    if (folder_names_.index) folder_names_.index->forget_folders();
}

// Makes no lookup on disk; open_in_path_space tries this form first.
std::string PathSpace::as_written(std::string_view windows_path) const {
    std::string root;
    std::vector<std::string> names;
    split(windows_path, root, names);
    return detail::joined_names(root, names);
}

std::string PathSpace::to_windows(std::string_view native_path) const {
    if (native_path.find('\0') != std::string_view::npos) throw RuntimeError(kBadFileName);
    // With roots that nest, as in c=/srv and d=/srv/d, "/srv/d/x" gives "d:\x"; on a tie, the
    // strict > keeps the earlier letter.
    const std::pair<const char, std::string>* best = nullptr;
    std::string_view best_below;
    for (const auto& drive : drives_) {
        std::string_view below;
        if (below_root(drive.second, native_path, &below) &&
            (best == nullptr || drive.second.size() > best->second.size())) {
            best = &drive;
            best_below = below;
        }
    }
    if (best == nullptr) throw RuntimeError(kPathNotFound);
    std::vector<std::string> names;
    append_names(names, best_below);
    // A drive's root itself gives "d:\".
    std::string result{best->first, ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) result += '\\';
        result += names[i];
    }
    return result;
}

char PathSpace::current_drive() const { return drive_holding(working_folder_or_throw()); }

char PathSpace::drive_holding(std::string_view native_cwd) const {
    // 'c' is the answer when no root holds the folder.
    char best = 'c';
    std::size_t best_length = 0;
    bool found = false;
    for (const auto& [letter, root] : drives_) {
        std::string_view below;
        if (below_root(root, native_cwd, &below) && (!found || root.size() > best_length)) {
            best = letter;
            best_length = root.size();
            found = true;
        }
    }
    return best;
}

// This throws kPathNotFound when the working folder lies under no drive's root.
std::string PathSpace::current_folder() const { return to_windows(working_folder_or_throw()); }

}  // namespace rt
