#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "launcher_run.h"
#include "testsupport/base/blocking_guard.h"
#include "testsupport/base/memory_limit.h"

namespace {

// A named pipe in place of the settings file holds no choice, and must not
// hold the launcher either.
TEST(LauncherFailures, ASettingsFileThatIsAPipeLeadsToTheRequestAtOnce) {
    LauncherRun run;
    run.settings("");
    const std::string pipe = run.drive.native(kSettings);
    ASSERT_EQ(unlink(pipe.c_str()), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    testbase::BlockingGuard guard(2);
    run.run();
    EXPECT_FALSE(guard.fired()) << "the launcher blocked on the pipe";
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].text, kRequest);
    EXPECT_EQ(run.started(), std::vector<std::string>{"hwmwpselect.exe"});
}

// A settings file of zeros far larger than memory: its first line cannot be
// held, and running out of memory is trapped like any other error.
TEST(LauncherFailures, RunningOutOfMemoryReadingTheSettingsLeadsToTheRequest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LauncherRun run;
            run.settings("");
            testbase::write_sparse_file(run.drive.native(kSettings), off_t{1} << 32);
            testbase::limit_memory_to_current_plus(std::uint64_t{64} << 20);
            run.run();
            for (const auto& box : run.ui.boxes) std::fprintf(stderr, "box: %s\n", box.text.c_str());
            const bool asked = run.ui.boxes.size() == 1 && run.ui.boxes[0].text == kRequest &&
                               run.started() == std::vector<std::string>{"hwmwpselect.exe"};
            std::exit(asked ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
