/*
 * Gives end-to-end tests their common set-up and clean-up. SetUp fails the test when there is no
 * display or no installed program folder. start keeps each Process it launches, and TearDown drops
 * them, then kills every process whose executable lies under a folder that was registered.
 */
#include "e2e_test.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

#include "x_display.h"

namespace e2e {

namespace {

namespace fs = std::filesystem;

// This is a lexical prefix test that needs a '/' right after the folder, so "/a/bc" is not under
// "/a/b" and the folder itself is not under itself.
bool lies_under(const fs::path& file, const fs::path& folder) {
    const auto f = file.lexically_normal().string();
    const auto d = folder.lexically_normal().string();
    return f.size() > d.size() && f.compare(0, d.size(), d) == 0 && f[d.size()] == '/';
}

// Processes whose program file lies under one of `folders`: what ours
// started in sessions of their own, beyond the reach of a process group.
std::vector<pid_t> programs_under(const std::vector<fs::path>& folders) {
    std::vector<pid_t> found;
    std::error_code error;
    // Numeric /proc entries are processes. If /proc cannot be listed, the error is swallowed and
    // nothing is found.
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ignored;
        // An exe link that cannot be read, such as that of another user's process or one that has
        // already ended, is skipped.
        const fs::path exe = fs::read_symlink(entry.path() / "exe", ignored);
        if (ignored) continue;
        for (const auto& folder : folders) {
            if (lies_under(exe, folder)) found.push_back(static_cast<pid_t>(std::atol(name.c_str())));
        }
    }
    return found;
}

}  // namespace

// These are fatal assertions, so derived SetUps check HasFatalFailure before going on.
void E2eTest::SetUp() {
    const std::string missing = x::missing_prerequisite();
    ASSERT_TRUE(missing.empty()) << missing;
    ASSERT_TRUE(fs::is_directory(kStage)) << "no installed program folder at " << kStage
                                          << " (the e2e_stage test lays it out)";
}

void E2eTest::TearDown() {
    processes_.clear();
    for (pid_t pid : programs_under(program_folders_)) {
        // The test binary is spared even when it lies under a registered folder.
        if (pid != getpid()) kill_process(pid);
    }
}

Process& E2eTest::start(const Launch& launch) {
    processes_.push_back(std::make_unique<Process>(launch));
    return *processes_.back();
}

void E2eTest::kill_at_end_programs_under(const fs::path& folder) { program_folders_.push_back(folder); }

}  // namespace e2e
