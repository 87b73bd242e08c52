#pragma once
// The Windows path space that the programs see. Drive letters map to native
// folders (by default c: is "/"); HWM_DRIVES="c=/srv/c;d=/media/d" sets the
// map. Both '\' and '/' separate; a path without a drive is on the current
// drive; a relative path is relative to the working folder.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

namespace detail {
class FolderNameIndex;
}

class PathSpace {
public:
    // drive letter (any case) -> native root folder, absolute (else 5)
    explicit PathSpace(std::map<char, std::string> drives = {{'c', "/"}});

    // The map from HWM_DRIVES, or c: = "/" when it is not set.
    static PathSpace from_environment();

    // Native path of a Windows path, resolved against the working folder.
    // "c:\a" and "c:/a" are absolute; "\a" is on the current drive; "c:a"
    // is relative to the working folder when c: is the current drive, else
    // to c:'s root. "." and ".." collapse, and ".." stops at a drive's root.
    // When no drive holds the working folder, the current drive is c: and
    // relative paths still resolve against the native working folder.
    // Throws RuntimeError 76 for a drive that is not mapped, 52 for a
    // malformed name (empty, or an embedded NUL).
    std::string to_native(std::string_view windows_path) const;

    // to_native's path, and whether something (a link counts) stood there
    // when it was looked up, for a caller that would otherwise look again.
    struct Located {
        std::string path;
        bool exists;
    };
    Located locate(std::string_view windows_path) const;

    // The native path with each name as written, nothing looked up: the
    // first try of an operation that fails on a missing path anyway, so a
    // path that exists as written costs no look before it. Where that try
    // finds nothing, to_native's path is the one to try.
    std::string as_written(std::string_view windows_path) const;

    // Windows path of a native absolute path: the drive whose root is the
    // longest prefix, backslashes as separators. Throws 76 when no drive's
    // root holds the path.
    std::string to_windows(std::string_view native_path) const;

    // The drive of the working folder (lowercase letter) and the working
    // folder itself as a Windows path ("c:\home\ann").
    char current_drive() const;
    std::string current_folder() const;

    // Lets go of the folders kept for names that ignore case, for a program
    // about to wait for its user: nothing is watched meanwhile, and the
    // program's end does not wait on the watches.
    void forget_folder_names() const;

    // Mapped drive letters, lowercase, in order.
    std::vector<char> drives() const;
    // Native root of a drive; throws 76 when it is not mapped.
    const std::string& root_of(char drive) const;

private:
    // The drive whose root is the longest prefix of a native working
    // folder; c: when no drive holds it.
    char drive_holding(std::string_view native_cwd) const;
    // Windows: a path of the programs made absolute against their working folder.
    std::string absolute(std::string_view path) const;
    // Linux: the native root a path lies under and its names below it.
    void split(std::string_view windows_path, std::string& root, std::vector<std::string>& names) const;

    // The names of the folders read for names that ignore case, made on the
    // first such name. Each object has its own: a copy starts without one,
    // so no two objects share its state; to_native updates it, so one object
    // is used from one thread at a time.
    class OwnFolderNames {
    public:
        OwnFolderNames() = default;
        OwnFolderNames(const OwnFolderNames&) {}
        OwnFolderNames& operator=(const OwnFolderNames&) { return *this; }
        OwnFolderNames(OwnFolderNames&&) = default;
        OwnFolderNames& operator=(OwnFolderNames&&) = default;
        // (a shared_ptr needs the index's type only where it is made)
        std::shared_ptr<detail::FolderNameIndex> index;
    };

    std::map<char, std::string> drives_;
    // to_native reads what exists through it but changes no result.
    mutable OwnFolderNames folder_names_;
};

// A folder path as the programs join names to it: a backslash appended when
// the last character is not one ("c:\a" -> "c:\a\", "c:\" stays, "" -> "\").
std::string with_trailing_backslash(std::string_view folder);

}  // namespace rt
