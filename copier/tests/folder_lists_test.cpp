// The lists following one another, and the ways to end the program.
#include <gtest/gtest.h>

#include "copier_run.h"

namespace {

using copier_test::CopierRun;
using copier_test::kLastYear;
using copier_test::kProgramFolder;
using copier_test::kWorking;

using Names = std::vector<std::string>;

// Last year's folder with a client file and a subfolder holding another;
// drive d: with a client file at its top and one in d:\work.
void fill(CopierRun& run) {
    // a.hwm sits at the top of last year's folder, and o.hwm only in its subfolder, so File1 shows
    // o.hwm only after "old" is opened.
    run.write(kLastYear + "\\a.hwm", "a");
    run.write(kLastYear + "\\old\\o.hwm", "o");
    run.write("d:\\top.hwm", "t");
    run.write("d:\\work\\dw.hwm", "w");
}

// The paths expected once d: has been chosen in the drive list named by list.
struct DriveCase {
    const char* name;
    std::string working;
    std::string list;   // the drive list chosen
    std::string dir1, file1_path, dir2;
    Names file1;
};

class CopierDriveChoice : public testing::TestWithParam<DriveCase> {};

// A drive choice moves only the folder list on its own side. File1 follows Dir1 through
// Dir1_Change, and nothing follows Dir2.
TEST_P(CopierDriveChoice, MovesTheFolderListsOfItsSideOnly) {
    const DriveCase& c = GetParam();
    CopierRun run;
    fill(run);
    run.start(c.working);
    run.ui.choose_drive(c.list, "d:");
    EXPECT_TRUE(run.ui.boxes.empty());
    EXPECT_EQ(run[c.list].drive(), "d:");
    EXPECT_EQ(run["Dir1"].path(), c.dir1);
    EXPECT_EQ(run["File1"].path(), c.file1_path);
    EXPECT_EQ(run["File1"].items(), c.file1);
    EXPECT_EQ(run["Dir2"].path(), c.dir2);
}

// For example, in drive1_opens_the_current_folder the run starts in d:\work, so choosing d: opens
// Dir1 and File1 there, and File1 lists dw.hwm.
INSTANTIATE_TEST_SUITE_P(
    Drives, CopierDriveChoice,
    testing::Values(
        DriveCase{"drive1_moves_dir1_and_file1", kWorking, "Drive1", "d:\\", "d:\\", kProgramFolder, {"top.hwm"}},
        DriveCase{"drive2_moves_dir2_alone", kWorking, "Drive2", kLastYear, kLastYear, "d:\\", {"a.hwm"}},
        // A drive opens at its current folder, which is the working folder on
        // the current drive.
        DriveCase{"drive1_opens_the_current_folder", "d:\\work", "Drive1", "d:\\work", "d:\\work", kProgramFolder,
                  {"dw.hwm"}},
        DriveCase{"drive2_opens_the_current_folder", "d:\\work", "Drive2", kLastYear, kLastYear, "d:\\work",
                  {"a.hwm"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopierFolderLists, OpeningAFolderInDir1MovesFile1AndHighlightingDoesNot) {
    CopierRun run;
    fill(run);
    run.start();
    ASSERT_EQ(run["Dir1"].items(), Names{"old"});
    // Highlighting an entry leaves Dir1's path and File1 unchanged; only opening a folder moves
    // them.
    run.form().user_select("Dir1", 0);
    EXPECT_EQ(run["Dir1"].path(), kLastYear);
    EXPECT_EQ(run["File1"].items(), Names{"a.hwm"});

    run.ui.open_folder("Dir1", kLastYear + "\\old");
    EXPECT_EQ(run["File1"].path(), kLastYear + "\\old");
    EXPECT_EQ(run["File1"].items(), Names{"o.hwm"});
    EXPECT_EQ(run["Drive1"].drive(), "c:") << "nothing moves a drive list";

    run.ui.open_folder("Dir2", "d:\\work");
    EXPECT_EQ(run["Dir2"].path(), "d:\\work");
    EXPECT_EQ(run["File1"].path(), kLastYear + "\\old") << "no file list follows Dir2";
    EXPECT_EQ(run["Drive2"].drive(), "c:");
    EXPECT_TRUE(run.ui.boxes.empty());
}

TEST(CopierFolderLists, ADriveThatCannotBeShownEndsWithThePlatformsErrorBox) {
    for (const std::string list : {"Drive1", "Drive2"}) {
        // Drive1_Change and Drive2_Change have no trap, so the failure reaches the platform's
        // error box and ends the program.
        for (const std::string drive : {"e:", "q:"}) {  // no medium; not there at all
            SCOPED_TRACE(list + " " + drive);
            CopierRun run;
            fill(run);
            run.start();
            run.ui.choose_drive(list, drive);
            ASSERT_EQ(run.ui.boxes.size(), 1u);
            EXPECT_TRUE(run.ui.boxes[0].error);
            // The error box carries the application title, not the window caption.
            EXPECT_EQ(run.ui.boxes[0].title, "2020Duzadedivi - Data File Copy");
            EXPECT_TRUE(run.form().ended());
        }
    }
}

TEST(CopierEnding, ExitAndTheCloseBoxEndWithoutAQuestion) {
    // Both the EXIT button and the close box end the program without any box.
    for (bool exit_button : {true, false}) {
        CopierRun run;
        run.start();
        if (exit_button) {
            run.ui.click("Command2");
        } else {
            run.ui.close_window();
        }
        EXPECT_TRUE(run.form().ended());
        EXPECT_TRUE(run.ui.boxes.empty());
    }
}

class CopierEscape : public testing::TestWithParam<std::string> {};

TEST_P(CopierEscape, EscEndsWhicheverControlHasTheFocus) {
    CopierRun run;
    run.start();
    run.form().set_focus(GetParam());
    // 27 is the Esc code the form compares against.
    run.ui.key(27);
    EXPECT_TRUE(run.form().ended());
    EXPECT_TRUE(run.ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Focus, CopierEscape,
                         testing::Values("Drive1", "Dir1", "Drive2", "Dir2", "Command1", "Command2", "File1"),
                         [](const auto& info) { return info.param; });

TEST(CopierEnding, OtherKeysGoOnToTheFocusedControlUnchanged) {
    CopierRun run;
    fill(run);
    run.start();
    for (const std::string focus : {"Drive1", "Dir1", "File1", "Command1", "Command2"}) {
        run.form().set_focus(focus);
        // 26 and 28 lie next to Esc, and 27 + 256 has Esc in its low byte; none of them ends the
        // program, because the comparison is exact.
        for (int key : {int{'a'}, int{'q'}, 26, 28, 27 + 256}) run.ui.key(key);
        EXPECT_FALSE(run.form().ended()) << focus;
    }
    EXPECT_TRUE(run.ui.boxes.empty());
    // Enter reaches the focused button as it stands: COPY runs.
    run.form().set_focus("Command1");
    // Enter clicks the focused COPY button. Only a.hwm lies at the top of last year's folder, so
    // the count is 1.
    run.ui.key(13);
    EXPECT_EQ(run.ui.texts(), Names{"1 files successfully transferred"});
    EXPECT_FALSE(run.form().ended());
}

}  // namespace
