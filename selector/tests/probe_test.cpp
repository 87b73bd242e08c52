// The probe's test files and its errors.
#include <gtest/gtest.h>

#include "selector_run.h"
#include "testsupport/without_root.h"

namespace {

using namespace selector_test;
using Strings = std::vector<std::string>;

// This is the probe's refusal text. The path is the config folder plus f, so while f is still
// empty it names the folder alone, as the keyboard test at the end shows.
std::string access_message(const std::string& path) {
    return "Unable to access a required file in the location \r\n\r\n" + path +
           "\r\n\r\nPlease make sure you have read/write access to all files in that location and try again.";
}

// TrimNull keeps the text up to the first NUL. With no NUL it keeps the whole text, and with a NUL
// first it keeps nothing. The 71 trailing NULs mimic the padding of a fixed buffer.
TEST(SelectorTrimNull, TextUpToTheFirstNul) {
    SelectorRun run;
    auto& form = run.start();
    EXPECT_EQ(form.TrimNull("winword.exe"), "winword.exe");
    EXPECT_EQ(form.TrimNull(std::string("\0abc", 4)), "");
    EXPECT_EQ(form.TrimNull(std::string("Rich Text") + std::string(71, '\0')), "Rich Text");
    EXPECT_EQ(form.TrimNull(std::string("abc\0def", 7)), "abc");
}

// A test file already present is truncated to empty, not kept or appended to. The unregistered
// .rtf gets no test file.
TEST(SelectorProbe, EmptiesATestFileLeftFromAnEarlierRun) {
    SelectorRun run;
    run.drive.write(kConfig + "test.doc", "left over");
    run.type(".doc", "Word Document", "c:\\Office\\winword.exe");
    run.type(".odt", "ODF Text");
    run.start();
    EXPECT_TRUE(run.drive.exists(kConfig + "test.doc"));
    EXPECT_EQ(run.drive.read(kConfig + "test.doc"), "");
    EXPECT_TRUE(run.drive.exists(kConfig + "test.odt"));
    EXPECT_FALSE(run.drive.exists(kConfig + "test.rtf")) << "only probed types get a test file";
}

// start() runs the scan twice, so the read-only test.rtf gives one message per scan. Both are
// plain OK boxes, not error boxes, and the program lookup for .rtf never runs.
TEST(SelectorProbe, AReadOnlyTestFileShowsItsMessageInEachScan) {
    SelectorRun run;
    run.drive.write(kConfig + "test.rtf", "");
    run.drive.set_read_only(kConfig + "test.rtf");
    run.type(".doc", "Word Document", "c:\\Office\\winword.exe");
    run.type(".rtf", "Rich Text", "c:\\Windows\\write.exe");
    auto& form = run.start();
    ASSERT_EQ(run.ui.boxes.size(), 2u);
    for (const auto& box : run.ui.boxes) {
        EXPECT_EQ(box.text, access_message(kConfig + "test.rtf"));
        EXPECT_EQ(box.title, kTitle);
        EXPECT_EQ(box.buttons, tk::Buttons::Ok);
        EXPECT_FALSE(box.error);
    }
    EXPECT_EQ(run.probes_of(kConfig + "test.rtf"), 0) << "the program lookup is skipped";
    // .doc comes before .rtf, so cl still holds Word's path when the .rtf probe is refused, and
    // the .rtf branch copies that carried value into dp.
    EXPECT_EQ(form.cl, "c:\\Office\\winword.exe") << "the refused probe leaves cl as it was";
    EXPECT_EQ(form.dp, "c:\\Office\\winword.exe");
    EXPECT_TRUE(form.wr1.empty());
    EXPECT_TRUE(run.ui.shown()) << "the scan goes on after the message";
}

TEST(SelectorProbe, AFolderThatRefusesNewFilesShowsAMessagePerProbe) {
    SelectorRun run;
    run.drive.make_folder(kConfig);
    run.drive.set_read_only(kConfig);
    run.type(".doc", "Word Document", "c:\\Office\\winword.exe");
    run.type(".odt", "ODF Text", "c:\\lo\\swriter.exe");
    // Root could write into a read-only folder anyway. The guard drops that access, and the test
    // is skipped where the access check can't be made.
    testsupport::WithoutRootPrivileges as_user({run.drive.root()});
    if (!as_user.checks_access()) GTEST_SKIP() << "root could not drop its file access";
    auto& form = run.start();
    // Two scans times two probed keys gives four messages in this order, and no lookup call
    // follows any of them.
    EXPECT_EQ(run.ui.texts(), (Strings{access_message(kConfig + "test.doc"), access_message(kConfig + "test.odt"),
                                       access_message(kConfig + "test.doc"), access_message(kConfig + "test.odt")}));
    EXPECT_TRUE(form.cl.empty());
    EXPECT_TRUE(run.api.find_calls.empty());
}

// Without the profile folder, creating the test file fails without a message. There is no lookup,
// the rows end after the second tab, and Command10 stays "Unavailable" because cl is blank.
TEST(SelectorProbe, AMissingConfigFolderFailsSilentlyAndTheScanCompletes) {
    SelectorRun run(/*make_profile=*/false);
    run.type(".doc", "Word Document", "c:\\Office\\winword.exe");
    run.type(".rtf", "Rich Text", "c:\\Windows\\write.exe");
    auto& form = run.start();
    EXPECT_EQ(form.userp, kConfig);
    EXPECT_TRUE(run.ui.boxes.empty());
    EXPECT_TRUE(form.cl.empty());
    EXPECT_TRUE(run.api.find_calls.empty());
    EXPECT_EQ(run.rows(), (Strings{".doc\tWord Document\t", ".rtf\tRich Text\t"}));
    EXPECT_EQ(run.control("Command10").caption(), "Unavailable");
    EXPECT_TRUE(run.ui.shown());
}

// Its trap covers every error, numbered or not: only 75 speaks.
TEST(SelectorProbe, ALibraryFailureInTheLookupFailsSilentlyAndTheScanCompletes) {
    SelectorRun run;
    run.type(".doc", "Word Document");
    // The throw carries no error number, yet the trap still catches it and the scan finishes with
    // an empty cl.
    run.api.find_answer = [](const std::string&, char*) -> std::intptr_t { throw std::runtime_error("broken"); };
    auto& form = run.start();
    EXPECT_TRUE(run.ui.boxes.empty());
    EXPECT_TRUE(form.cl.empty());
    EXPECT_EQ(run.rows(), (Strings{".doc\tWord Document\t"}));
    EXPECT_TRUE(run.ui.shown());
}

// No key is registered, so f was never set and the probe opens the config folder itself. Enter on
// the focused hidden button gives the folder's message, and the form stays open.
TEST(SelectorProbe, PressedFromTheKeyboardBeforeAnyProbeItRefusesTheFolderItself) {
    SelectorRun run;  // no keys: no probe has set f
    auto& form = run.start();
    run.ui.tab();
    run.ui.tab();
    ASSERT_EQ(form.focus()->name(), "Command2");
    run.ui.key(13);
    EXPECT_EQ(run.ui.texts(), Strings{access_message(kConfig)});
    EXPECT_FALSE(form.ended());
}

// The two scans probed test.wpd at start-up, and Space presses Command2 once more with f
// unchanged. That makes three probes and no message.
TEST(SelectorProbe, PressedFromTheKeyboardItProbesTheLatestTypeAgain) {
    SelectorRun run;
    run.type(".wpd", "WordPerfect", "c:\\Corel\\wpwin.exe");
    auto& form = run.start();
    form.set_focus("Command2");
    run.ui.key(32);
    EXPECT_EQ(run.probes_of(kConfig + "test.wpd"), 3);
    EXPECT_TRUE(run.ui.boxes.empty());
}

}  // namespace
