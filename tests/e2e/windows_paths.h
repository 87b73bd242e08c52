#pragma once
// Native paths as our programs see them when drive c: is the root folder.
#include <algorithm>
#include <filesystem>
#include <string>

namespace e2e {

inline std::string windows_path_on_root_drive(const std::filesystem::path& native) {
    std::string path = "c:" + native.string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace e2e
