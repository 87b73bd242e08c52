// On Windows the programs' paths are the platform's own: every drive maps
// to itself. A map given explicitly (tests) puts a drive's root in a folder.
#include <windows.h>

#include <cctype>

#include "../native_errors.h"
#include "runtime/error.h"
#include "runtime/path_space.h"

namespace rt {
namespace {

// Both slash kinds count as separators, and drive letters compare ignoring case.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_separator(char c) { return c == '\\' || c == '/'; }
// "C:" and "c:x" have a drive, and "\\srv\x" does not.
bool has_drive(std::string_view path) { return path.size() >= 2 && path[1] == ':' && is_letter(path[0]); }

// "x:\" for drive x: mapped to itself.
std::string drive_root(char letter) { return std::string{letter, ':', '\\'}; }

// The first call returns the size needed including the terminator and the second fills it; any
// failure becomes bad file name. The platform collapses "." and "..", so "c:\a\..\b" gives "c:\b".
std::string full_path(std::string_view path) {
    const std::string given(path);
    const DWORD needed = GetFullPathNameA(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0) throw RuntimeError(kBadFileName);
    std::string buffer(needed, '\0');
    const DWORD length = GetFullPathNameA(given.c_str(), needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed) throw RuntimeError(kBadFileName);
    buffer.resize(length);
    return buffer;
}

// "c:\a\b" with the root replaced by `root`; the names after it kept.
std::string rooted(const std::string& root, std::string_view below) {
    while (!below.empty() && is_separator(below.front())) below.remove_prefix(1);
    std::string result = root;
    // Example: root "d:\data" with below "\x\y" gives "d:\data\x\y"; no extra backslash follows a
    // root that already ends in one.
    if (!below.empty() && !result.empty() && !is_separator(result.back())) result += '\\';
    result += below;
    return result;
}

// Matches root as a leading folder of path, treating either separator as equal and letters without
// case. Trailing separators are dropped from a root longer than three characters, so "c:\" keeps
// its own. "c:\datax" does not start with "c:\data", since the rest must begin at a separator.
bool starts_with_folder(std::string_view path, std::string_view root, std::string_view* below) {
    while (root.size() > 3 && is_separator(root.back())) root.remove_suffix(1);
    if (path.size() < root.size()) return false;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const bool same = is_separator(root[i]) ? is_separator(path[i]) : lower(root[i]) == lower(path[i]);
        if (!same) return false;
    }
    std::string_view rest = path.substr(root.size());
    if (!rest.empty() && !is_separator(rest.front()) && !is_separator(root.back())) return false;
    *below = rest;
    return true;
}

}  // namespace

// Makes a program path absolute without touching the disk. "\\srv\x" and "d:\x" stay, "\x" gets
// the current drive, "a" or "c:a" on the current drive gets the current folder, and "d:a" on
// another drive gets d:'s root.
std::string PathSpace::absolute(std::string_view path) const {
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) return std::string(path);  // network
    const bool drive = has_drive(path);
    std::string_view rest = drive ? path.substr(2) : path;
    if (!rest.empty() && is_separator(rest.front())) {
        if (drive) return std::string(path);
        return std::string{current_drive(), ':'} + std::string(rest);  // "\a" on the current drive
    }
    std::string folder;
    if (!drive || lower(path[0]) == current_drive()) folder = current_folder();
    else folder = drive_root(lower(path[0]));  // "d:a" with d: not current: d:'s root
    return with_trailing_backslash(folder) + std::string(rest);
}

// Each key must be a letter and each root must start with a drive; letters are stored in lower
// case.
PathSpace::PathSpace(std::map<char, std::string> drives) {
    for (auto& [letter, root] : drives) {
        if (!is_letter(letter) || !has_drive(root)) throw RuntimeError(kInvalidCall);
        drives_[lower(letter)] = std::move(root);
    }
}

PathSpace PathSpace::from_environment() {
    std::map<char, std::string> drives;
    // GetLogicalDrives sets bit 0 for a:, bit 1 for b: and so on, and each present drive maps to
    // its own root.
    const DWORD present = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((present & (1u << i)) == 0) continue;
        const char letter = static_cast<char>('a' + i);
        drives[letter] = drive_root(letter);
    }
    return PathSpace(std::move(drives));
}

std::string PathSpace::to_native(std::string_view windows_path) const {
    // An empty name, or one with an embedded NUL, is refused.
    if (windows_path.empty() || windows_path.find('\0') != std::string_view::npos)
        throw RuntimeError(kBadFileName);
    // A relative name is resolved against the working folder as the
    // programs see it, then the platform collapses "." and "..".
    const std::string full = full_path(absolute(windows_path));
    // A drive mapped to itself returns the full path unchanged; otherwise the drive part is
    // swapped for its mapped root. For example, with c: mapped to "d:\sandbox", "c:\a\b" becomes
    // "d:\sandbox\a\b".
    if (!has_drive(full)) return full;  // a network path: as it is
    const std::string& root = root_of(full[0]);
    if (root == drive_root(lower(full[0]))) return full;  // the drive as itself
    return rooted(root, std::string_view(full).substr(2));
}

// The platform's names ignore case itself: nothing is looked up or kept.
void PathSpace::forget_folder_names() const {}


// Case is left to the platform, so this is just to_native.
std::string PathSpace::as_written(std::string_view windows_path) const { return to_native(windows_path); }

PathSpace::Located PathSpace::locate(std::string_view windows_path) const {
    std::string path = to_native(windows_path);
    // exists is true when any file or folder is at the path.
    const bool exists = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    return {std::move(path), exists};
}

// Picks the drive whose root is the longest matching leading folder, so a nested root wins over
// its parent; no match gives path not found, and trailing separators are dropped from the rest.
std::string PathSpace::to_windows(std::string_view native_path) const {
    if (native_path.find('\0') != std::string_view::npos) throw RuntimeError(kBadFileName);
    const std::pair<const char, std::string>* best = nullptr;
    std::string_view best_below;
    for (const auto& drive : drives_) {
        std::string_view below;
        if (starts_with_folder(native_path, drive.second, &below) &&
            (best == nullptr || drive.second.size() > best->second.size())) {
            best = &drive;
            best_below = below;
        }
    }
    if (best == nullptr) throw RuntimeError(kPathNotFound);
    while (!best_below.empty() && is_separator(best_below.back())) best_below.remove_suffix(1);
    // For a drive mapped to itself, the first three characters are kept as given, so the letter
    // keeps its case.
    if (best->second == drive_root(best->first))  // the drive as itself: the path as given
        return rooted(std::string(native_path.substr(0, 3)), best_below);
    return rooted(drive_root(best->first), best_below);
}

char PathSpace::current_drive() const {
    const std::string cwd = detail::working_folder();
    if (cwd.empty()) throw RuntimeError(kPathNotFound);
    return drive_holding(cwd);
}

// When the working folder lies on no mapped drive, 'c' is used.
char PathSpace::drive_holding(std::string_view native_cwd) const {
    try {
        return lower(to_windows(native_cwd)[0]);
    } catch (const RuntimeError&) {
        return 'c';
    }
}

// This is the working folder as the program sees it; an unreadable one gives path not found, and
// one outside every mapped drive throws from to_windows.
std::string PathSpace::current_folder() const {
    const std::string cwd = detail::working_folder();
    if (cwd.empty()) throw RuntimeError(kPathNotFound);
    return to_windows(cwd);
}

}  // namespace rt
