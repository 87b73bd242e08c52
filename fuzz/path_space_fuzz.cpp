// The Windows path space: drive letters, both separators, "." and "..",
// relative paths against a working folder on a mapped drive. Whatever the
// path, its native form lies under the root of the drive it names (or the
// current drive), holds no "." or ".." or empty name, and does not depend on
// the separator used or the case of the drive letter; its Windows form maps
// back to it.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "runtime/error.h"
#include "runtime/path_space.h"
#include "testsupport/base/temp_folder.h"

namespace {

using fuzzcheck::require;

// Drive d: lies inside drive c:, so the longest root must win both ways.
struct Drives {
    testbase::TempFolder folder{"hwm-fuzz-paths"};
    rt::PathSpace paths{{{'c', folder.make_folder("c")},
                         {'d', folder.make_folder("c/sub/d")},
                         {'z', folder.make_folder("z")}}};
    // Working folders, one per drive (c/sub lies on c:, its child on d:).
    std::string working[3] = {folder.make_folder("c/Work Folder"), folder.make_folder("c/sub/d/inner"),
                              folder.make_folder("z/a/b")};
};

std::optional<std::string> native_of(const rt::PathSpace& paths, std::string_view windows_path) {
    try {
        return paths.to_native(windows_path);
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
}

bool has_drive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

void check_under_root(const std::string& native, const std::string& root) {
    require(native.compare(0, root.size(), root) == 0, "the native path leaves the drive's root");
    std::string_view below = std::string_view(native).substr(root.size());
    if (below.empty()) return;
    require(below.front() == '/', "the native path leaves the drive's root");
    below.remove_prefix(1);
    while (true) {
        const std::size_t end = below.find('/');
        const std::string_view name = below.substr(0, end);
        require(!name.empty() && name != "." && name != "..", "the native path holds an empty, . or .. name");
        if (end == std::string_view::npos) return;
        below.remove_prefix(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Drives drives;
    if (size == 0) return 0;
    // The first byte picks the working folder, the rest is the path.
    if (chdir(drives.working[data[0] % 3].c_str()) != 0) return 0;
    const std::string path(reinterpret_cast<const char*>(data) + 1, size - 1);
    const rt::PathSpace& paths = drives.paths;

    const auto native = native_of(paths, path);
    if (!native) return 0;
    const char drive = has_drive(path) ? path[0] : paths.current_drive();
    check_under_root(*native, paths.root_of(drive));

    std::string backslashed = path;
    for (char& c : backslashed) c = c == '/' ? '\\' : c;
    require(native_of(paths, backslashed) == native, "the separator changes the native path");
    if (has_drive(path)) {
        std::string other_case = path;
        other_case[0] = static_cast<char>(std::isupper(static_cast<unsigned char>(path[0])) ? std::tolower(path[0])
                                                                                          : std::toupper(path[0]));
        require(native_of(paths, other_case) == native, "the drive letter's case changes the native path");
    }

    const std::string windows = paths.to_windows(*native);
    require(has_drive(windows) && windows.size() >= 3 && windows[2] == '\\', "the Windows form has no drive");
    require(native_of(paths, windows) == native, "the Windows form maps to another native path");
    return 0;
}
