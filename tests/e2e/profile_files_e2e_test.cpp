// The programs leave nothing of the toolkit's own in the user's profile:
// after each of them has run, the profile holds only the configuration
// folder, and a missing profile stays missing.
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "e2e_test.h"
#include "titles.h"
#include "window_manager.h"
#include "x_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Runs the installed programs against a home folder of the test's choosing, then looks at what
// that folder holds.
class ProfileFilesTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        // After a fatal failure in the base SetUp there is nothing to check for the programs.
        if (HasFatalFailure()) return;
        for (const char* name : {"2020hwm-wp", "hwmwpselect.exe", "2020hwmcopy"}) {
            E2E_SKIP_UNLESS_INSTALLED(name);
        }
    }

    Environment environment(const std::string& home) const {
        // Every program in a test gets the same HOME, so anything any of them writes into the
        // profile shows up in the checks.
        return {{"HOME", home}, {"HWM_DRIVES", "c=/"}, {"HWM_E2E_RECORD", temp_.path("starts.txt")}};
    }

    // The launcher without a choice: its request box, then the selector,
    // closed by the user.
    void run_launcher_and_selector(const std::string& home) {
        Process& launcher = start({installed("2020hwm-wp").string(), {"/nowhere/letter.rtf"}, environment(home), temp_.root()});
        const x::WindowId request = x::wait_for_window(kRequestTitle);
        ASSERT_FALSE(request.empty()) << "no request box";
        x::press_key(request, "Return");
        // The launcher must end after its request before the selector is looked for.
        ASSERT_TRUE(launcher.wait_for_exit(10s).has_value()) << "the launcher did not end";
        const x::WindowId selector = x::wait_for_window(kSelectorTitle);
        ASSERT_FALSE(selector.empty()) << "the selector did not start";
        // The pause lets the selector finish starting before it is asked to close.
        std::this_thread::sleep_for(500ms);
        x::send_close_request(selector);
        ASSERT_TRUE(x::wait_until_no_window(kSelectorTitle)) << "the selector did not close";
    }

    void run_copier(const std::string& home) {
        Process& copier = start({installed("2020hwmcopy").string(), {}, environment(home), temp_.root()});
        const x::WindowId window = x::wait_for_window(kCopierTitle);
        ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
        std::this_thread::sleep_for(500ms);
        x::click(window, 10, 10);
        x::send_close_request(window);
        // The copier must end on its own, so whatever it writes while closing is already in HOME
        // when the folder is checked.
        ASSERT_TRUE(copier.wait_for_exit(10s).has_value()) << "the copier did not end";
    }

    // The updater has no server here: it shows its window, reports the
    // failed manifest and is ended by the test.
    void run_updater(const std::string& home) {
        // Without the loopback program, this step is skipped and only the other programs are
        // checked.
        if (kUpdaterLoopback.empty() || !fs::exists(kUpdaterLoopback)) return;
        const fs::path program = temp_.copy_program(kUpdaterLoopback, "program/2020-Hollowmere-Internet-Update");
        kill_at_end_programs_under(temp_.path("program"));
        // The copied program runs from its own folder under the temporary folder, which is also
        // its working folder.
        Process& updater = start({program.string(), {}, environment(home), temp_.path("program")});
        ASSERT_FALSE(x::wait_for_window_of(updater.pid(), "").empty()) << "the updater's window did not appear";
        std::this_thread::sleep_for(1500ms);
        // The updater does not end by itself, so it is killed after 1.5 s of running.
        updater.kill();
    }

    static std::set<std::string> entries_of(const std::string& folder) {
        std::set<std::string> names;
        // Only the names at the top level are read, so files inside 2020HWMConfig do not count.
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }

    TempFolder temp_;
};

TEST_F(ProfileFilesTest, AfterEveryProgramTheProfileHoldsOnlyTheConfigurationFolder) {
    const std::string home = temp_.make_folder("home");
    run_launcher_and_selector(home);
    // A failed ASSERT ends only the helper it is in, so the test has to stop here itself.
    if (HasFatalFailure()) return;
    run_copier(home);
    if (HasFatalFailure()) return;
    run_updater(home);
    if (HasFatalFailure()) return;
    EXPECT_EQ(entries_of(home), std::set<std::string>{"2020HWMConfig"});
}

TEST_F(ProfileFilesTest, AMissingProfileIsNotCreated) {
    // Neither gone nor home exists beforehand, and the updater is not run in this test.
    const std::string home = temp_.path("gone/home");
    run_launcher_and_selector(home);
    if (HasFatalFailure()) return;
    run_copier(home);
    if (HasFatalFailure()) return;
    // Checks the parent folder, so creating any part of the path fails the test.
    EXPECT_FALSE(fs::exists(temp_.path("gone")));
}

}  // namespace
}  // namespace e2e
