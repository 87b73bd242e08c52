#pragma once
// A Wine prefix of a test's own, made from the shared template by
// scripts/wine-run (which gives it the fonts the windows name), with the
// registry files the test imports. Its server and every program in it end
// with the object.
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace e2e::wine {

// The Windows path of a Linux path: drive Z: is the root folder.
std::string z_path(const std::filesystem::path& native);

class WinePrefix {
public:
    // Makes the prefix at `folder` afresh and imports `registry_files`.
    WinePrefix(std::filesystem::path folder, const std::vector<std::filesystem::path>& registry_files);
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Drive C: of the prefix, and its path for `windows_path` ("C:\a\b").
    std::filesystem::path drive_c() const { return folder_ / "drive_c"; }
    std::filesystem::path on_drive_c(const std::string& windows_path) const;
    // The user's profile folder, C:\users\<user>.
    std::filesystem::path profile() const;

    // `program` (a Windows path, or a Linux one) run in this prefix.
    Launch launch(const std::string& program, std::vector<std::string> arguments, Environment environment = {}) const;

    // Leaves the prefix on disk, for a look after a failure.
    void keep() { keep_ = true; }

private:
    std::filesystem::path folder_;
    bool keep_ = false;
};

}  // namespace e2e::wine
