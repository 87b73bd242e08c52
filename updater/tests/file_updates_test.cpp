// The size comparison, the fetch of each file that differs, the names that
// must not leave the program folder, and the report at the end of a run.
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace updater_test {
namespace {

// same.dll has the listed 3 bytes and is left alone; other.dll has 4, missing.dll is absent and
// nan.dll lists "three", which is no number, so those three are fetched.
TEST(SizeComparison, OnlyTheSizeDecides) {
    UpdaterRun run;
    run.manifest("same.dll--3\r\nother.dll--3\r\nmissing.dll--2\r\nnan.dll--three\r\n");
    run.drive.write("c:\\program\\same.dll", "abc");
    run.drive.write("c:\\program\\other.dll", "abcd");
    run.drive.write("c:\\program\\nan.dll", "abc");
    for (const char* name : {"same.dll", "other.dll", "missing.dll", "nan.dll"}) run.served(name, "new");
    auto& form = run.start_and_run();
    EXPECT_EQ(run.api.downloads, (std::vector<std::string>{kServer.filelisturl, run.url_of("other.dll"),
                                                           run.url_of("missing.dll"), run.url_of("nan.dll")}));
    EXPECT_EQ(run.drive.read("c:\\program\\same.dll"), "abc");
    EXPECT_EQ(run.drive.read("c:\\program\\missing.dll"), "new");
    // Row 0 is the empty row ResetRun adds; same.dll gets no row, so only fetched files are
    // listed.
    const std::vector<std::string> rows{"", "other.dll ...successfully updated", "missing.dll ...successfully updated",
                                        "nan.dll ...successfully updated"};
    EXPECT_EQ(form.control("List1").items(), rows);
    // Each fetch drops its URL's cache entry first, in the same order as the downloads, with the
    // manifest's URL leading both.
    EXPECT_EQ(run.api.cache_deletes, (std::vector<std::string>{kServer.filelisturl, run.url_of("other.dll"),
                                                               run.url_of("missing.dll"), run.url_of("nan.dll")}));
}

// "3 bytes" fails size_matches, so it never equals the file's length and the run started by Label7
// fetches the unchanged file again.
TEST(SizeComparison, ASizeThatIsNoNumberIsFetchedInEveryRun) {
    UpdaterRun run;
    run.manifest("nan.dll--3 bytes\r\n");
    run.served("nan.dll", "abc");
    auto& form = run.start_and_run();
    form.press("Label7");
    int fetches = 0;
    for (const auto& url : run.api.downloads) fetches += url == run.url_of("nan.dll");
    EXPECT_EQ(fetches, 2);
}

// Forward and back slashes both resolve under the program folder; none\x.txt fails because its
// folder is absent and nothing creates one.
TEST(SizeComparison, AFileInAnExistingSubfolderIsFetchedThereEvenWithForwardSlashes) {
    UpdaterRun run;
    run.drive.make_folder("c:\\program\\help");
    run.manifest("help/guide.txt--4\r\nhelp\\index.txt--2\r\nnone\\x.txt--1\r\n");
    run.served("help/guide.txt", "text");
    run.served("help\\index.txt", "ix");
    run.served("none\\x.txt", "x");
    auto& form = run.start_and_run();
    EXPECT_EQ(run.drive.read("c:\\program\\help\\guide.txt"), "text");
    EXPECT_EQ(run.drive.read("c:\\program\\help\\index.txt"), "ix");
    // No folder is made for a file: the missing subfolder fails the download.
    EXPECT_FALSE(run.drive.exists("c:\\program\\none"));
    EXPECT_EQ(form.control("List1").list(3), "none\\x.txt...unable to update file");
    EXPECT_EQ(form.failedcount, 1);
}

// Windows names ignore case: the installed file is the one compared and
// replaced, and no second file appears beside it.
TEST(SizeComparison, AManifestNameDifferingOnlyInCaseUpdatesTheInstalledFile) {
    UpdaterRun run;
    run.manifest("APP.DLL--3\r\nSame.Dll--3\r\n");
    run.drive.write("c:\\program\\app.dll", "ab");
    run.drive.write("c:\\program\\same.dll", "abc");
    run.served("APP.DLL", "new");
    auto& form = run.start_and_run();
    // app.dll holds 2 bytes against 3 listed, so it is fetched under the manifest's spelling
    // "APP.DLL"; Same.Dll matches same.dll's 3 bytes and is skipped.
    EXPECT_EQ(run.api.downloads, (std::vector<std::string>{kServer.filelisturl, run.url_of("APP.DLL")}));
    EXPECT_EQ(run.drive.read("c:\\program\\app.dll"), "new");
    EXPECT_EQ(form.control("List1").items(), (std::vector<std::string>{"", "APP.DLL ...successfully updated"}));
    EXPECT_EQ(program_folder_names(run), (std::vector<std::string>{"app.dll", "filelist.htm", "same.dll"}));
}

// Runs once per name that stays_in_program_folder refuses.
class NamesOutside : public testing::TestWithParam<std::string> {};

// A refused name gets its failed row but no cache delete, download or write, and the "ok" entry
// after it is still fetched, so a refusal doesn't end the run. That one failure is enough for the
// failure caption in Label1 and the single warning box.
TEST_P(NamesOutside, AreCountedAsFailedWithoutAnyRequestOrWrite) {
    const std::string& name = GetParam();
    UpdaterRun run;
    run.manifest(name + "--1\r\nok--1\r\n");
    run.served(name, "X");
    run.served("ok", "o");
    auto& form = run.start_and_run();
    EXPECT_EQ(run.api.downloads, (std::vector<std::string>{kServer.filelisturl, run.url_of("ok")}));
    EXPECT_EQ(run.api.cache_deletes, (std::vector<std::string>{kServer.filelisturl, run.url_of("ok")}));
    EXPECT_EQ(form.control("List1").list(1), name + "...unable to update file");
    EXPECT_EQ(form.control("List1").list(2), "ok ...successfully updated");
    EXPECT_EQ(form.failedcount, 1);
    EXPECT_EQ(run.caption("Label1"), "Failure to connect ");
    EXPECT_FALSE(run.drive.exists("c:\\x"));
    EXPECT_FALSE(run.drive.exists("c:\\program\\x"));
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].text, "Warning - one or more files failed to update");
}

// "a\\.\\..\\..\\x" shows that a "." step adds no depth: after "a" the two ".." steps leave the
// folder; "x\x01y" and "x\ty" cover control characters.
INSTANTIATE_TEST_SUITE_P(Names, NamesOutside,
                         testing::Values("", "\\x", "/x", "c:x", "c:\\x", "..\\x", "../x", "a\\..\\..\\x",
                                         "a/../../x", "a\\..", ".", "x\x01y", "x\ty", "a\\.\\..\\..\\x"));

// One run: each listed file with whether the server serves it, the expected Label5 text and
// whether a warning box is expected.
struct SummaryCase {
    const char* name;
    std::vector<std::pair<std::string, bool>> files;  // listed name, served
    std::string summary;
    bool warning;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class Summary : public testing::TestWithParam<SummaryCase> {};

// Every file is listed with size 1 and none exists locally, so each one is attempted and the
// unserved ones fail.
TEST_P(Summary, CountsTheFilesWithOrWithoutPluralAndWarnsOfFailures) {
    const auto& c = GetParam();
    UpdaterRun run;
    std::string body;
    for (const auto& [name, served] : c.files) {
        body += name + "--1\r\n";
        if (served) run.served(name, "x");
    }
    run.manifest(body);
    auto& form = run.start_and_run();
    // Moving the fake clock on by 10000 shows nothing is started or ended after a run that fetched
    // files.
    run.ui.advance(10000);
    // The count in Label5 includes failed files: with one of three failing it still reads " 3
    // files updated " before the failure line.
    EXPECT_EQ(run.caption("Label5"), c.summary);
    EXPECT_TRUE(run.visible("Label5"));
    EXPECT_TRUE(run.visible("List1"));
    EXPECT_TRUE(run.visible("Command1"));
    EXPECT_EQ(run.caption("Command1"), kStartCaption);
    EXPECT_TRUE(run.visible("Label7"));
    EXPECT_FALSE(run.visible("Command4"));
    EXPECT_EQ(form.control("Timer2").interval(), 0) << "no countdown after files were fetched";
    EXPECT_TRUE(run.started().empty());
    EXPECT_FALSE(form.ended());
    // Rows in manifest order after the empty row 0.
    const auto& rows = form.control("List1").items();
    ASSERT_EQ(rows.size(), c.files.size() + 1);
    EXPECT_EQ(rows[0], "");
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        const auto& [name, served] = c.files[i];
        EXPECT_EQ(rows[i + 1], name + (served ? " ...successfully updated" : "...unable to update file"));
    }
    if (c.warning) {
        ASSERT_EQ(run.ui.boxes.size(), 1u);
        EXPECT_EQ(run.ui.boxes[0].text, "Warning - one or more files failed to update");
        EXPECT_EQ(run.ui.boxes[0].title, "Hollowmere Update");
        EXPECT_EQ(run.caption("Label1"), "Failure to connect ");
    } else {
        EXPECT_TRUE(run.ui.boxes.empty());
        EXPECT_EQ(run.caption("Label1"), kConnected);
    }
}

// One file gives the singular "file", more give "files"; the failure line always says "file(s)".
INSTANTIATE_TEST_SUITE_P(
    Runs, Summary,
    testing::Values(SummaryCase{"one_file", {{"a", true}}, " 1 file updated ", false},
                    SummaryCase{"two_files", {{"a", true}, {"b", true}}, " 2 files updated ", false},
                    SummaryCase{"three_one_failed",
                                {{"a", true}, {"b", false}, {"c", true}},
                                " 3 files updated \r\n1 file(s) failed to update",
                                true},
                    SummaryCase{"one_failed", {{"a", false}}, " 1 file updated \r\n1 file(s) failed to update", true}),
    [](const auto& info) { return std::string(info.param.name); });

// What the window is told costs one row per change, however long the list.
TEST(ListRows, EachFileTellsTheWindowOfItsOwnRowAlone) {
    using Update = tk::ScriptedBackend::ListUpdate;
    using What = Update::What;
    UpdaterRun run;
    run.manifest("a--1\r\nb--1\r\n");
    run.served("a", "x");
    run.start_and_run();
    std::vector<Update> rows;
    for (const auto& u : run.ui.list_updates)
        if (u.list == "List1") rows.push_back(u);
    // The reset clears all rows and adds row 0; each file, fetched or failed as b is, then adds
    // its row and changes that row twice, and no update touches other rows.
    EXPECT_EQ(rows, (std::vector<Update>{{"List1", What::AllRows, -1},  // the run's reset
                                         {"List1", What::RowAdded, 0},
                                         {"List1", What::RowAdded, 1},
                                         {"List1", What::RowChanged, 1},
                                         {"List1", What::RowChanged, 1},
                                         {"List1", What::RowAdded, 2},
                                         {"List1", What::RowChanged, 2},
                                         {"List1", What::RowChanged, 2}}));
}

// The first run fails because "a" isn't served; once it is, the Label7 run lists only the new
// result and failedcount is back at 0.
TEST(LaterRuns, StartFromAnEmptyListAndZeroCounters) {
    UpdaterRun run;
    run.manifest("a--1\r\n");
    auto& form = run.start_and_run();  // "a" is not served: it fails
    run.served("a", "x");
    form.press("Label7");
    EXPECT_EQ(form.control("List1").items(), (std::vector<std::string>{"", "a ...successfully updated"}));
    EXPECT_EQ(form.failedcount, 0);
    EXPECT_EQ(run.caption("Label5"), " 1 file updated ");
    // The third run finds it current and starts the countdown.
    form.press("Label7");
    // The third run finds "a" at its listed size, hides List1, sets Timer2 to 1000 and appends the
    // all-current text to Label1.
    EXPECT_FALSE(run.visible("List1"));
    EXPECT_EQ(form.control("Timer2").interval(), 1000);
    EXPECT_EQ(run.caption("Label1"), kConnected + kAllCurrent);
}

}  // namespace
}  // namespace updater_test
