#pragma once
// Temporary folders, files and process settings for the runtime tests.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/base/environment.h"
#include "testsupport/base/error_of.h"
#include "testsupport/base/temp_folder.h"
#include "testsupport/base/working_folder.h"

namespace rt::testing {

using testbase::EnvironmentVariable;
using testbase::error_of;
using testbase::read_file;
using testbase::WorkingFolder;

// Runtime tests name their folders after the runtime.
class TempFolder : public testbase::TempFolder {
public:
    TempFolder() : testbase::TempFolder("hwm-rt") {}
    const std::string& path() const { return root(); }
    using testbase::TempFolder::path;
};

inline void write_file(const std::string& path, std::string_view bytes, mode_t mode = 0644) {
    testbase::write_file(path, bytes);
    chmod(path.c_str(), mode);
}

// The names in a folder, sorted.
inline std::vector<std::string> entries_of(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rt::testing
