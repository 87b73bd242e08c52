#pragma once
// The desktop's file associations in a temporary tree: a shared-mime-info
// database, desktop files with their cache, the user's default
// applications and a folder of programs, and the variables that point a
// program at them (and at nothing of this machine).
#include <filesystem>
#include <string>
#include <string_view>

#include "process.h"
#include "testsupport/base/mime_tree.h"
#include "testsupport/base/temp_folder.h"

namespace e2e {

class DesktopAssociations {
public:
    // Programs go into `programs` (relative to the tree), which is PATH.
    DesktopAssociations(const testbase::TempFolder& tree, std::string programs);

    // A type matched by "*.<ext>", described by `comment`.
    void add_type(std::string_view type, std::string_view ext, std::string_view comment);
    // `program` (copied into the programs folder as `name`) opens `types`
    // (separated by ';') by default.
    std::filesystem::path add_default_application(std::string_view name, const std::filesystem::path& program,
                                                  std::string_view types);

    Environment environment() const;

private:
    const testbase::TempFolder& tree_;
    std::string programs_;
    testbase::MimeTree mime_;
    std::string defaults_;
};

}  // namespace e2e
