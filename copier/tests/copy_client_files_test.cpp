// COPY: every listed client file into the target folder, then the count; any
// failure shows one message and ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "copy_checks.h"
#include "testsupport/without_root.h"

namespace {

using namespace copier_test;

// One row per COPY scenario. boxes lists the exact message texts in order, and after is the whole
// program folder afterwards.
struct CopyCase {
    const char* name;
    Files source;      // in last year's folder
    // "folder.hwm" is a folder whose name matches the pattern; it must not be listed or counted.
    Names subfolders;  // of last year's folder, each holding "inner.hwm"
    Files target;      // in the program folder beforehand
    Names boxes;       // texts of the boxes shown
    Files after;       // the program folder afterwards
};

class CopierCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(CopierCopy, CopiesEveryListedClientFileAndCountsThem) {
    const CopyCase& c = GetParam();
    CopierRun run;
    // Written before start, so File1 already lists these files when Form_Load opens last year's
    // folder.
    write_all(run, kLastYear, c.source);
    for (const auto& sub : c.subfolders) run.write(kLastYear + "\\" + sub + "\\inner.hwm", "inner");
    write_all(run, kProgramFolder, c.target);
    run.start();
    run.ui.click("Command1");

    EXPECT_EQ(run.ui.texts(), c.boxes);
    // For no_client_files this loop is empty: CopyClientFiles returns before any box when File1
    // lists nothing.
    for (const auto& box : run.ui.boxes) {
        EXPECT_EQ(box.title, "Success");
        EXPECT_EQ(box.buttons, tk::Buttons::Ok);
        EXPECT_FALSE(box.error);
    }
    EXPECT_FALSE(run.form().ended());
    EXPECT_EQ(contents(run, kProgramFolder), c.after);
    // This also proves that copying never alters or removes a source file.
    EXPECT_EQ(contents(run, kLastYear), c.source) << "the source stays as it is";
    EXPECT_EQ(run["Dir1"].path(), kLastYear);
    EXPECT_EQ(run["Dir2"].path(), kProgramFolder);
}

// In three_files_one_replaced the old b.hwm is longer than the new one and must end exactly five
// bytes long, and other.hwm stays because nothing is deleted. In other_extensions_and_subfolders
// only a.hwm and D.HWM match, giving "2 files". The count always says "files", even for 1. A
// zero-byte source still replaces the target.
INSTANTIATE_TEST_SUITE_P(
    Sources, CopierCopy,
    testing::Values(
        CopyCase{"no_client_files", {{"notes.txt", "n"}}, {}, {{"keep.hwm", "k"}}, {}, {{"keep.hwm", "k"}}},
        CopyCase{"one_file", {{"a.hwm", "alpha"}}, {}, {}, {"1 files successfully transferred"}, {{"a.hwm", "alpha"}}},
        CopyCase{"three_files_one_replaced",
                 {{"a.hwm", "alpha"}, {"b.hwm", std::string("b\0\r\n\xff", 5)}, {"c.hwm", std::string(300000, 'c')}},
                 {},
                 {{"b.hwm", "old b, longer than the new one"}, {"other.hwm", "stays"}},
                 {"3 files successfully transferred"},
                 {{"a.hwm", "alpha"}, {"b.hwm", std::string("b\0\r\n\xff", 5)}, {"c.hwm", std::string(300000, 'c')},
                  {"other.hwm", "stays"}}},
        CopyCase{"other_extensions_and_subfolders",
                 {{"a.hwm", "a"}, {"D.HWM", "d"}, {"a.hwm.bak", "x"}, {"b.txt", "x"}, {"hwm", "x"}, {".hidden.hwm", "h"}},
                 {"sub", "folder.hwm"},
                 {},
                 {"2 files successfully transferred"},
                 {{"a.hwm", "a"}, {"D.HWM", "d"}}},
        CopyCase{"empty_client_file", {{"zero.hwm", ""}}, {}, {{"zero.hwm", "was here"}},
                 {"1 files successfully transferred"}, {{"zero.hwm", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopierCopyChoice, SelectedEntriesChangeNothingAndAClickAgainCopiesAgain) {
    CopierRun run;
    write_all(run, kLastYear, {{"a.hwm", "1"}, {"b.hwm", "2"}, {"c.hwm", "3"}});
    run.start();
    // A selection in File1 does not narrow the copy; all three entries are still copied.
    run.form().user_select("File1", 1);
    run.ui.click("Command1");
    // The second click must overwrite a target that changed in between.
    run.write(kProgramFolder + "\\a.hwm", "changed meanwhile");
    run.ui.click("Command1");
    EXPECT_EQ(run.ui.texts(), (Names{"3 files successfully transferred", "3 files successfully transferred"}));
    EXPECT_EQ(contents(run, kProgramFolder), (Files{{"a.hwm", "1"}, {"b.hwm", "2"}, {"c.hwm", "3"}}));
}

TEST(CopierCopyChoice, ATargetAtTheTopOfADriveTakesTheFilesDirectly) {
    CopierRun run;
    write_all(run, kLastYear, {{"a.hwm", "1"}, {"b.hwm", "2"}});
    run.start();
    run.ui.choose_drive("Drive2", "d:");
    ASSERT_EQ(run["Dir2"].path(), "d:\\");
    // FolderPath adds no second backslash to a drive root, so the target becomes "d:\a.hwm".
    EXPECT_EQ(copier::FolderPath("d:\\"), "d:\\");
    EXPECT_EQ(copier::FolderPath("d:\\work"), "d:\\work\\");
    run.ui.click("Command1");
    EXPECT_EQ(run.ui.texts(), Names{"2 files successfully transferred"});
    EXPECT_EQ(run.read("d:\\a.hwm"), "1");
    EXPECT_EQ(run.read("d:\\b.hwm"), "2");
}

TEST(CopierCopyChoice, SourceAndTargetTheSameFolderKeepEveryFileIntact) {
    CopierRun run;
    // With source and target the same path, the 200000-byte file must come through whole, not
    // truncated.
    write_all(run, kLastYear, {{"a.hwm", std::string(200000, 'a')}, {"b.hwm", "b"}});
    run.start();
    run.ui.open_folder("Dir2", kLastYear);
    run.ui.click("Command1");
    EXPECT_EQ(run.ui.texts(), Names{"2 files successfully transferred"});
    EXPECT_EQ(contents(run, kLastYear), (Files{{"a.hwm", std::string(200000, 'a')}, {"b.hwm", "b"}}));
}

// Windows names ignore case: the target's file of the same name but for
// case is the one replaced, and keeps its name.
TEST(CopierCopyChoice, ATargetFileDifferingOnlyInCaseIsReplaced) {
    CopierRun run;
    write_all(run, kLastYear, {{"Baker.hwm", "new"}});
    run.write(kProgramFolder + "\\baker.HWM", "old");
    run.start();
    run.ui.click("Command1");
    EXPECT_EQ(run.ui.texts(), Names{"1 files successfully transferred"});
    EXPECT_EQ(contents(run, kProgramFolder), (Files{{"baker.HWM", "new"}}));
}

// A client file name as long as a file system allows.
TEST(CopierCopyChoice, ANameOf255BytesIsCopied) {
#ifdef _WIN32
    GTEST_SKIP() << "the ANSI routines limit a whole path to 260 characters";
#endif
    CopierRun run;
    // 251 characters plus ".hwm" make 255 bytes.
    const std::string name = std::string(251, 'c') + ".hwm";
    write_all(run, kLastYear, {{name, "long"}});
    run.start();
    run.ui.click("Command1");
    EXPECT_EQ(run.ui.texts(), Names{"1 files successfully transferred"});
    EXPECT_EQ(contents(run, kProgramFolder), (Files{{name, "long"}}));
}

// --- failures

struct SourceFailure {
    const char* name;
    bool needs_permissions;  // refused by access bits, which root passes
    void (*spoil)(CopierRun& run, const std::string& path);
};

class CopierSourceFailure : public testing::TestWithParam<SourceFailure> {};

// b.hwm is spoiled after File1 has listed it, so the list still holds three entries. a.hwm is
// copied, b.hwm fails before anything is written for it, and c.hwm is never tried.
TEST_P(CopierSourceFailure, TheSecondOfThreeFailingEndsAfterTheFirst) {
    const SourceFailure& c = GetParam();
    CopierRun run;
    write_all(run, kLastYear, {{"a.hwm", "1"}, {"b.hwm", "2"}, {"c.hwm", "3"}});
    write_all(run, kProgramFolder, {{"b.hwm", "old b"}});
    run.start();
    ASSERT_EQ(run["File1"].list_count(), 3);
    c.spoil(run, kLastYear + "\\b.hwm");
    {
        // Privileges are dropped only for the click, so the setup and the later checks run as
        // before.
        testsupport::WithoutRootPrivileges as_user({run.native("c:\\")});
        if (c.needs_permissions && !as_user.checks_access()) GTEST_SKIP() << "root could not drop its file access";
        run.ui.click("Command1");
    }
    expect_failure_ended(run);
    EXPECT_EQ(contents(run, kProgramFolder), (Files{{"a.hwm", "1"}, {"b.hwm", "old b"}}))
        << "the first stays copied, the second untouched, the third not copied";
}

// Only "unreadable" relies on access bits; a missing file or a folder in its place fails for root
// too.
INSTANTIATE_TEST_SUITE_P(
    Sources, CopierSourceFailure,
    testing::Values(
        SourceFailure{"removed_after_listing", false,
                      [](CopierRun& run, const std::string& path) { run.remove(path); }},
        SourceFailure{"replaced_by_a_folder", false,
                      [](CopierRun& run, const std::string& path) {
                          run.remove(path);
                          run.make_folder(path);
                      }},
        SourceFailure{"unreadable", true,
                      [](CopierRun& run, const std::string& path) { run.set_unreadable(path); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopierTargetFailure, AReadOnlyTargetFailsAtThatFileAndStaysAsItWas) {
    // The read-only mark refuses the copy for every user, root included.
    CopierRun run;
    write_all(run, kLastYear, {{"a.hwm", "1"}, {"b.hwm", "2"}, {"c.hwm", "3"}});
    write_all(run, kProgramFolder, {{"b.hwm", "old b"}});
    // The earlier a.hwm stays copied, and b.hwm keeps its old bytes.
    run.set_read_only(kProgramFolder + "\\b.hwm");
    run.start();
    run.ui.click("Command1");
    expect_failure_ended(run);
    EXPECT_EQ(contents(run, kProgramFolder), (Files{{"a.hwm", "1"}, {"b.hwm", "old b"}}));
}

TEST(CopierTargetFailure, AFolderWithoutWriteAccessFails) {
    CopierRun run;
    write_all(run, kLastYear, {{"a.hwm", "1"}});
    run.make_folder(kProgramFolder);
    run.start();
    // Made read-only after start, so Form_Load has already opened the folder in Dir2.
    run.set_read_only(kProgramFolder);
    {
        testsupport::WithoutRootPrivileges as_user({run.native("c:\\")});
        if (!as_user.checks_access()) GTEST_SKIP() << "root could not drop its file access";
        run.ui.click("Command1");
    }
    expect_failure_ended(run);
    // Nothing may be created, not even a file beside the target.
    EXPECT_TRUE(contents(run, kProgramFolder).empty());
}

}  // namespace
