#pragma once
// The base of every end-to-end test: a display is required (no display is
// a failure, not a skip), and whatever the test started, or what ours
// started in turn, is ended when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e_paths.h"
#include "process.h"
#include "testsupport/base/temp_folder.h"

namespace e2e {

using testbase::read_file;
using testbase::TempFolder;

// A program of the installed program folder.
inline std::filesystem::path installed(const std::string& name) { return std::filesystem::path(kStage) / name; }

class E2eTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Started now, killed at the end of the test.
    Process& start(const Launch& launch);
    // Programs running from these folders are killed at the end of the test.
    void kill_at_end_programs_under(const std::filesystem::path& folder);

private:
    std::vector<std::unique_ptr<Process>> processes_;
    std::vector<std::filesystem::path> program_folders_{kStage};
};

}  // namespace e2e

// A program that is not built yet has nothing to test.
#define E2E_SKIP_UNLESS_INSTALLED(name)                                                   \
    if (!std::filesystem::exists(::e2e::installed(name)))                                 \
    GTEST_SKIP() << (name) << " is not in the installed program folder " << ::e2e::kStage
