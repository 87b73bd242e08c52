// The installed launcher: the chosen word processor receives the document;
// without a usable choice the user is asked and the selector starts.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_test.h"
#include "start_records.h"
#include "titles.h"
#include "windows_paths.h"
#include "x_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The longest the launcher and the word processor stub may take to end or to start.
constexpr auto kQuick = 10s;

class LauncherTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        if (HasFatalFailure()) return;
        E2E_SKIP_UNLESS_INSTALLED("2020hwm-wp");
    }

    // HWM_DRIVES maps drive c: to "/", so "c:\Users\ann" arrives as "/Users/ann", and
    // HWM_E2E_RECORD names the file where the stub logs how it was started.
    Environment environment() const {
        return {{"HOME", home_.string()},
                {"HWM_DRIVES", "c=/"},
                {"HWM_E2E_RECORD", record_.string()},
                {"LC_ALL", "C.UTF-8"}};
    }
    void write_settings(const std::string& bytes) const { temp_.write("home/2020HWMConfig/hwmwpcheck.txt", bytes); }
    void choose_word_processor() const {
        // The stub's path is written as a c: path with CRLF, making it the first line of the
        // settings file.
        write_settings(windows_path_on_root_drive(kWordProcessorStub) + "\r\n");
    }
    Process& start_launcher(const std::vector<std::string>& arguments) {
        return start({installed("2020hwm-wp").string(), arguments, environment(), temp_.root()});
    }

    TempFolder temp_;
    // temp_ is declared before these members, so it already exists when they use it.
    fs::path home_ = temp_.make_folder("home");
    fs::path record_ = temp_.path("starts.txt");
};

struct DocumentCase {
    std::string name;
    std::vector<std::string> launcher_arguments;  // the launcher's command line, word by word
    std::vector<std::string> expected;            // what the word processor receives
};

// Makes gtest print only the case name instead of the struct's bytes.
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class LauncherDocumentTest : public LauncherTest, public testing::WithParamInterface<DocumentCase> {};

// A stored choice means the launcher ends, the stub starts with the expected arguments, and no
// request window ever appears.
TEST_P(LauncherDocumentTest, WordProcessorReceivesTheDocument) {
    choose_word_processor();
    Process& launcher = start_launcher(GetParam().launcher_arguments);

    ASSERT_TRUE(launcher.wait_for_exit(kQuick).has_value()) << "the launcher did not end";
    const auto started = wait_for_start(record_, kQuick);
    ASSERT_TRUE(started.has_value()) << "the word processor was not started";
    EXPECT_EQ(started->program, kWordProcessorStub);
    EXPECT_EQ(started->arguments, GetParam().expected);
    EXPECT_TRUE(x::windows_titled(kRequestTitle).empty()) << "the launcher asked although a choice is stored";
}

// The name generator uses each case's name, so names must be unique identifiers. NoDocument
// expects one empty argument rather than none.
INSTANTIATE_TEST_SUITE_P(
    Documents, LauncherDocumentTest,
    testing::Values(
        DocumentCase{"PlainPath", {"/home/ann/letter.rtf"}, {"/home/ann/letter.rtf"}},
        DocumentCase{"PathWithBlanks", {"/home/ann/my letters/a b.rtf"}, {"/home/ann/my letters/a b.rtf"}},
        // The main application passes the path unquoted: its words are one document.
        DocumentCase{"UnquotedWords", {"/home/ann/my", "letters/a.rtf"}, {"/home/ann/my letters/a.rtf"}},
        DocumentCase{"WindowsPathOnMappedDrive", {"c:\\Users\\ann\\Brief.rtf"}, {"/Users/ann/Brief.rtf"}},
        DocumentCase{"WindowsPathWithBlanks", {"c:\\My Documents\\a b.rtf"}, {"/My Documents/a b.rtf"}},
        DocumentCase{"NonAscii", {"/home/zoë/Brief für Zoë.rtf"}, {"/home/zoë/Brief für Zoë.rtf"}},
        DocumentCase{"QuotedPath", {"\"/home/ann/letter.rtf\""}, {"/home/ann/letter.rtf"}},
        // Quotes of its own get a second pair around them, so on the word
        // processor's side they open and close at once and the blanks split.
        DocumentCase{"QuotedPathWithBlanks", {"\"c:\\My Documents\\a b.rtf\""}, {"/My", "Documents\\a", "b.rtf"}},
        DocumentCase{"NoDocument", {}, {""}}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

// What a user sees when no usable choice is stored.
struct NoChoiceCase {
    std::string name;
    std::optional<std::string> settings;  // none: no settings file
};

void PrintTo(const NoChoiceCase& c, std::ostream* os) { *os << c.name; }

class LauncherNoChoiceTest : public LauncherTest, public testing::WithParamInterface<NoChoiceCase> {};

// A missing file, an empty first line or a path that no longer exists all count as no usable
// choice. The launcher keeps running until Return is pressed, and only after that does the
// selector start.
TEST_P(LauncherNoChoiceTest, AsksOnceThenStartsTheSelector) {
    // Skips also when the selector is not installed, since the test waits for its window.
    E2E_SKIP_UNLESS_INSTALLED("hwmwpselect.exe");
    if (GetParam().settings) write_settings(*GetParam().settings);
    Process& launcher = start_launcher({"/home/ann/letter.rtf"});

    const x::WindowId request = x::wait_for_window(kRequestTitle);
    ASSERT_FALSE(request.empty()) << "no request titled \"" << kRequestTitle << "\"";
    EXPECT_TRUE(launcher.running()) << "the launcher must wait for the answer";
    EXPECT_TRUE(x::windows_titled(kSelectorTitle).empty()) << "the selector started before the answer";

    x::press_key(request, "Return");
    EXPECT_TRUE(launcher.wait_for_exit(kQuick).has_value()) << "the launcher did not end after the answer";
    const x::WindowId selector = x::wait_for_window(kSelectorTitle);
    ASSERT_FALSE(selector.empty()) << "the selector's window did not appear";
    EXPECT_TRUE(x::windows_titled(kRequestTitle).empty()) << "the request came back";
    EXPECT_TRUE(read_start_records(record_).empty()) << "a word processor was started";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LauncherNoChoiceTest,
    testing::Values(NoChoiceCase{"NoSettingsFile", std::nullopt},
                    NoChoiceCase{"EmptyFirstLine", std::string("\r\n")},
                    NoChoiceCase{"WordProcessorGone", std::string("c:\\no\\such\\folder\\writer\r\n")}),
    [](const testing::TestParamInfo<NoChoiceCase>& info) { return info.param.name; });

// A program folder without the selector: after the request the program
// reports that it cannot start it, titled with the launcher's own title.
TEST_F(LauncherTest, SelectorMissingIsReportedOnce) {
    // The launcher and its dialog library are copied to a folder of their own. An empty PATH
    // leaves the selector unreachable, and that folder lies outside kStage, so it is registered
    // for killing.
    const fs::path program = temp_.copy_program(installed("2020hwm-wp"), "program/2020hwm-wp");
    temp_.copy_program(installed("hwm-dialog.so"), "program/hwm-dialog.so");
    kill_at_end_programs_under(temp_.path("program"));
    Environment without_selector = environment();
    without_selector["PATH"] = temp_.make_folder("empty-bin");
    Process& launcher = start({program.string(), {"/home/ann/letter.rtf"}, without_selector, temp_.root()});

    const x::WindowId request = x::wait_for_window(kRequestTitle);
    ASSERT_FALSE(request.empty()) << "no request titled \"" << kRequestTitle << "\"";
    x::press_key(request, "Return");

    // The error report is titled "hwm-wp" and must appear after a single request.
    const x::WindowId report = x::wait_for_window("hwm-wp");
    ASSERT_FALSE(report.empty()) << "no error report titled \"hwm-wp\"";
    EXPECT_TRUE(x::windows_titled(kRequestTitle).empty()) << "the request was shown a second time";
    x::press_key(report, "Return");
    EXPECT_TRUE(launcher.wait_for_exit(kQuick).has_value()) << "the launcher did not end after its report";
    EXPECT_TRUE(x::windows_titled(kSelectorTitle).empty());
}

}  // namespace
}  // namespace e2e
