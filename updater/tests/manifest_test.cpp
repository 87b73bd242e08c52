// The manifest: its download, the line-end repair, the splitting of its
// lines and the failure report with its step numbers.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "updater_fixture.h"

namespace updater_test {
namespace {

// Each case feeds one downloaded manifest and checks what FixLineEnds leaves on disk and which
// entries are then fetched.
struct LineEndCase {
    const char* name;
    std::string body;                    // the downloaded manifest
    std::string on_disk;                 // the manifest in the program folder after the run
    std::vector<std::string> requested;  // files fetched, in order
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class ManifestLines : public testing::TestWithParam<LineEndCase> {};

// For "a--1\nb--2\n" the whole body reads as one line holding its LFs; each LF becomes CRLF,
// giving "a--1\r\nb--2\r\n", and print_line adds one more CRLF. An empty body is never read, so
// only print_line's CRLF is written.
TEST_P(ManifestLines, RepairsBareLineFeedsAndSplitsAtTheFirstPairOfHyphens) {
    const auto& c = GetParam();
    UpdaterRun run;
    run.manifest(c.body);
    run.drive.write("c:\\program\\a ", "12345");   // "a " with its blank: 5 bytes
    run.drive.write("c:\\program\\five", "12345");
    // "a " and "five" hold 5 bytes, so an entry naming either with size 5 is current.
    for (const char* name : {"a", "b", "c", "a ", "five"}) run.served(name, "new");
    auto& form = run.start_and_run();

    // Text1 holds the manifest as downloaded, since DownloadManifest reads it before FixLineEnds
    // runs.
    EXPECT_EQ(run.drive.read("c:\\program\\filelist.htm"), c.on_disk);
    EXPECT_EQ(form.control("Text1").text(), c.body);
    std::vector<std::string> requested;
    // Index 0 is the manifest's own download and is skipped.
    for (std::size_t i = 1; i < run.api.downloads.size(); ++i) requested.push_back(run.api.downloads[i]);
    std::vector<std::string> expected;
    for (const auto& name : c.requested) expected.push_back(run.url_of(name));
    EXPECT_EQ(requested, expected);
    EXPECT_TRUE(run.ui.boxes.empty()) << run.ui.boxes.front().text;
    EXPECT_FALSE(form.ended());
}

// "a -- 5" trims to name "a " and size " 5", which matches the 5-byte "a " and is not fetched;
// "five--5--6" leaves size "5--6", no number, so five is fetched. In the mixed case the second
// line has no LF, so nothing is rewritten; the first line "a--1\nb--2" gives name "a" and size
// "1\nb--2", and b is never fetched. A lone CR ends a line, so that first line has no LF and is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Manifests, ManifestLines,
    testing::Values(
        LineEndCase{"crlf_kept_as_downloaded", "a--1\r\nb--2\r\n", "a--1\r\nb--2\r\n", {"a", "b"}},
        LineEndCase{"bare_lf_rewritten", "a--1\nb--2\n", "a--1\r\nb--2\r\n\r\n", {"a", "b"}},
        LineEndCase{"bare_lf_without_last_end", "a--1\nb--2", "a--1\r\nb--2\r\n", {"a", "b"}},
        LineEndCase{"empty_becomes_one_line_end", "", "\r\n", {}},
        LineEndCase{"lone_cr_ends_a_line", "a--1\rb--2", "a--1\rb--2", {"a", "b"}},
        LineEndCase{"blanks_around_are_trimmed", "   a--1   \r\n", "   a--1   \r\n", {"a"}},
        LineEndCase{"blank_before_hyphens_stays_in_the_name", "a -- 5\r\n", "a -- 5\r\n", {}},
        LineEndCase{"second_pair_stays_in_the_size", "five--5--6\r\n", "five--5--6\r\n", {"five"}},
        LineEndCase{"lines_of_blanks_are_skipped", "   \r\n\r\nc--1\r\n  \r\n", "   \r\n\r\nc--1\r\n  \r\n", {"c"}},
        // A first line with a bare LF but a later one without: left alone,
        // and the first "line" then spans the LF.
        LineEndCase{"mixed_left_alone", "a--1\nb--2\r\nc--3\r\n", "a--1\nb--2\r\nc--3\r\n", {"a", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The manifest's URL loses its cache entry before its only download, and the target given is the
// bare file name; an empty manifest leads to no other request.
TEST(ManifestDownload, DropsTheCacheAndFetchesIntoTheWorkingFolderByBareName) {
    UpdaterRun run;
    std::vector<std::string> targets;
    run.api.on_download = [&](const std::string&, const std::string& file) -> std::optional<plat::HRESULT> {
        targets.push_back(file);
        return std::nullopt;
    };
    run.manifest("");
    run.start_and_run();
    EXPECT_EQ(run.api.cache_deletes, std::vector<std::string>{kServer.filelisturl});
    EXPECT_EQ(targets, std::vector<std::string>{"filelist.htm"});
}

// With the download failed, the manifest already in the program folder is read: a has its 3 bytes,
// b is fetched. Text1 stays empty as nothing was read into it.
TEST(ManifestDownload, AFailedDownloadGoesOnWithTheEarlierManifest) {
    UpdaterRun run;
    run.drive.write("c:\\program\\filelist.htm", "a--3\r\nb--1\r\n");
    run.drive.write("c:\\program\\a", "abc");
    run.served("b", "x");
    auto& form = run.start_and_run();
    EXPECT_EQ(run.caption("Label1"), kConnectFailed);
    EXPECT_TRUE(run.visible("Command4"));
    EXPECT_TRUE(form.manifestfailed);
    EXPECT_EQ(form.control("Text1").text(), "");
    EXPECT_EQ(run.api.downloads, (std::vector<std::string>{kServer.filelisturl, run.url_of("b")}));
    EXPECT_EQ(run.caption("Label5"), " 1 file updated ");
    EXPECT_EQ(form.control("List1").list(1), "b ...successfully updated");
    EXPECT_EQ(form.control("Timer2").interval(), 0);
}

// Even with no file fetched, a failed download starts no countdown: after the clock moves on,
// nothing has started or ended and the window waits with its buttons shown and no box.
TEST(ManifestDownload, AFailedDownloadWithNothingToFetchWaitsWithoutCountdown) {
    UpdaterRun run;
    run.drive.write("c:\\program\\filelist.htm", "a--3\r\n");
    run.drive.write("c:\\program\\a", "abc");
    auto& form = run.start_and_run();
    run.ui.advance(10000);
    EXPECT_FALSE(form.ended());
    EXPECT_TRUE(run.started().empty());
    EXPECT_EQ(run.caption("Label5"), "");
    EXPECT_TRUE(run.visible("Label5"));
    EXPECT_TRUE(run.visible("Command1"));
    EXPECT_EQ(run.caption("Command1"), kStartCaption);
    EXPECT_TRUE(run.visible("Command4"));
    EXPECT_TRUE(run.visible("Label7"));
    EXPECT_TRUE(run.ui.boxes.empty());
}

// How the run is set up before it fails.
struct FailureCase {
    const char* name;
    // The part after kFailurePrefix: error number, a hyphen, then the step number from steps.h.
    std::string report;                       // the end of the failure report
    std::function<void(UpdaterRun&)> arrange;
    // A different working folder separates where the manifest download lands from where
    // FixLineEnds reads it.
    std::string work_folder = "";             // "" : the program folder
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureReport : public testing::TestWithParam<FailureCase> {};

// Whatever throws, Command2_Click shows one report and the form ends; nothing starts later and the
// manifest is downloaded only once.
TEST_P(FailureReport, ShowsErrorAndStepThenEndsWithoutStartingAnything) {
    const auto& c = GetParam();
    UpdaterRun run(kAppFolder, c.work_folder);
    c.arrange(run);
    auto& form = run.start_and_run();
    ASSERT_FALSE(run.ui.boxes.empty());
    const auto& box = run.ui.boxes.back();
    EXPECT_EQ(box.text, kFailurePrefix + c.report);
    EXPECT_EQ(box.title, "2020 Hollowmere Internet Updat");
    EXPECT_FALSE(box.error);
    EXPECT_TRUE(form.ended());
    run.ui.advance(10000);
    EXPECT_TRUE(run.started().empty());
    EXPECT_EQ(run.manifest_downloads(), 1);
}

// No manifest, or one only in the working folder, gives 53 at step 11000, when FixLineEnds opens
// the program folder's copy; one only in the program folder passes FixLineEnds and gives 53 at
// step 5, when ReadEntries opens the bare name.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailureReport,
    testing::Values(
        FailureCase{"line_without_hyphens", "5-5.",
                    [](UpdaterRun& run) {
                        // The second line has no "--", so ReadEntries raises 5 at step 5 after "a"
                        // was fetched.
                        run.manifest("a--1\r\nno hyphens here\r\nb--1\r\n");
                        run.served("a", "x");
                        run.served("b", "y");
                    }},
        FailureCase{"no_manifest_anywhere", "53-11000.", [](UpdaterRun&) {}},
        FailureCase{"manifest_only_in_the_working_folder", "53-11000.",
                    [](UpdaterRun& run) { run.manifest("a--1\r\n"); }, "c:\\work"},
        FailureCase{"manifest_only_in_the_program_folder", "53-5.",
                    [](UpdaterRun& run) { run.drive.write("c:\\program\\filelist.htm", "a--1\r\n"); },
                    "c:\\work"},
        FailureCase{"row_number_beyond_16_bits", "6-10000.",
                    [](UpdaterRun& run) {
                        // Refused names cost no download, so 32768 rows come cheaply.
                        std::string body;
                        // 32768 empty names push the row number past 32767, giving 6 at step 10000
                        // inside UpdateFile.
                        for (int i = 0; i < 32768; ++i) body += "--1\r\n";
                        run.manifest(body);
                    }},
        FailureCase{"manifest_lost_while_fetching", "52-666.",
                    [](UpdaterRun& run) {
                        run.manifest("a--1\r\nb--1\r\n");
                        run.api.on_download = [&run](const std::string& url,
                                                     const std::string&) -> std::optional<plat::HRESULT> {
                            // Closing every file during a's download closes the manifest
                            // ReadEntries is reading, so the next read gives 52 at step 666.
                            if (url == run.url_of("a")) run.runtime.files.close_all();
                            return std::nullopt;
                        };
                    }},
        // Errors without a number of their own are trapped all the same.
        FailureCase{"out_of_memory_fetching_the_manifest", "7-5.",
                    [](UpdaterRun& run) {
                        run.api.on_download = [](const std::string&,
                                                 const std::string&) -> std::optional<plat::HRESULT> {
                            // std::bad_alloc during the manifest download is reported as 7 at step
                            // 5.
                            throw std::bad_alloc();
                        };
                    }},
        FailureCase{"library_exception_fetching_a_file", "51-10000.",
                    [](UpdaterRun& run) {
                        run.manifest("a--1\r\n");
                        run.api.on_download = [&run](const std::string& url,
                                                     const std::string&) -> std::optional<plat::HRESULT> {
                            // A std::runtime_error during a file's fetch is reported as 51 at step
                            // 10000.
                            if (url == run.url_of("a")) throw std::runtime_error("from a library");
                            return std::nullopt;
                        };
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries are handled as they are read, so "a" is replaced before the bad line raises and "b" is
// never reached.
TEST(FailureReportDetail, FilesFetchedBeforeABadLineStayReplaced) {
    UpdaterRun run;
    run.manifest("a--1\r\nbad line\r\nb--1\r\n");
    run.served("a", "x");
    run.served("b", "y");
    run.start_and_run();
    EXPECT_EQ(run.drive.read("c:\\program\\a"), "x");
    EXPECT_FALSE(run.drive.exists("c:\\program\\b"));
}

// Rows are numbered with 16-bit signed numbers: row 32767 is the last.
struct RowLimitCase {
    const char* name;
    int files;  // each fails without a request: its name is empty
    bool report;
};

void PrintTo(const RowLimitCase& c, std::ostream* os) { *os << c.name; }

class RowLimit : public testing::TestWithParam<RowLimitCase> {};

// updatedcount reaches 32767 both times: 32767 files fill rows 1 to 32767, giving 32768 rows with
// row 0; one more file needs row 32768 and fails in UpdateFile before it is counted, leaving only
// the failure report.
TEST_P(RowLimit, TheRowOverflowFollowsTheLargestRowNumber) {
    const RowLimitCase& c = GetParam();
    UpdaterRun run;
    std::string body;
    for (int i = 0; i < c.files; ++i) body += "--1\r\n";
    run.manifest(body);
    auto& form = run.start_and_run();
    EXPECT_EQ(form.updatedcount, 32767);
    EXPECT_EQ(form.ended(), c.report);
    if (c.report) {
        EXPECT_EQ(run.ui.texts(), (std::vector<std::string>{kFailurePrefix + "6-10000."}));
        EXPECT_TRUE(run.started().empty());
    } else {
        EXPECT_EQ(form.control("List1").list_count(), 32768);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RowLimit,
                         testing::Values(RowLimitCase{"UpToTheLastRow", 32767, false},
                                         RowLimitCase{"OneMoreFailsInUpdateFile", 32768, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updater_test
