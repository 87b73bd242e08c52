// Temporary files that killed downloads left behind.
#include <gtest/gtest.h>

#include "testsupport/base/killed_replacement.h"
#include "updater_fixture.h"

namespace updater_test {
namespace {

// A download cut short by a kill leaves its temporary file in the program
// folder; the next run clears it away and touches nothing else.
TEST(LaterRuns, RemoveTheTemporaryFilesOfDownloadsThatWereKilled) {
    UpdaterRun run;
    run.manifest("app.dll--3\r\n");
    run.drive.write("c:\\program\\app.dll", "abc");
    run.drive.write("c:\\program\\notes.txt", "mine");
    testbase::kill_a_replacement_of(run.drive.native("c:\\program\\app.dll"));
    ASSERT_EQ(program_folder_names(run).size(), 3u);
    run.start_and_run();
    EXPECT_EQ(program_folder_names(run), (std::vector<std::string>{"app.dll", "filelist.htm", "notes.txt"}));
}

}  // namespace
}  // namespace updater_test
