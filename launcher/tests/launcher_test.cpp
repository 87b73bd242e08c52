/*
 * Each test drives one LauncherRun over a temporary drive, then checks the command lines the fake
 * starter received and the boxes the scripted UI showed. LauncherChoice varies the settings file
 * bytes. LauncherDocument varies the launcher's own command line under a fixed one-line settings
 * file. LauncherFailures covers a program that cannot start, a missing selector, a failing profile
 * token, and huge or binary settings. Each run either starts the settings' first line in quotes
 * followed by the quoted command line, or shows the request once and starts the selector.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "launcher_run.h"

namespace {

// The name generator uses name as the test's suffix, so every case needs a unique name that is a
// valid identifier.
struct ChoiceCase {
    const char* name;
    std::string file;     // settings file bytes; "<missing>" for none
    std::string started;  // the command line started; "" when the request shows
};

class LauncherChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LauncherChoice, StartsTheChoiceOrAsks) {
    const auto& c = GetParam();
    LauncherRun run;
    // The "<missing>" marker leaves the settings file absent; any other string, including the
    // empty one, is written as the file's bytes.
    if (c.file != "<missing>") run.settings(c.file);
    run.run();
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(run.ui.shown()) << "the launcher's window is never shown";
    // An empty expectation means the request path: exactly one OK box with the fixed text and
    // title, and only the selector started.
    if (c.started.empty()) {
        ASSERT_EQ(run.ui.boxes.size(), 1u);
        EXPECT_EQ(run.ui.boxes[0].text, kRequest);
        EXPECT_EQ(run.ui.boxes[0].title, kRequestTitle);
        EXPECT_EQ(run.ui.boxes[0].buttons, tk::Buttons::Ok);
        EXPECT_EQ(run.started(), std::vector<std::string>{"hwmwpselect.exe"});
    } else {
        EXPECT_TRUE(run.ui.boxes.empty());
        EXPECT_EQ(run.started(), std::vector<std::string>{c.started});
    }
}

// Only CR or CRLF ends the line. So "blanks_around" keeps its blanks inside the quotes, and
// "lone_lf_stays" keeps the LF inside the program path.
INSTANTIATE_TEST_SUITE_P(
    SettingsFiles, LauncherChoice,
    testing::Values(
        ChoiceCase{"missing", "<missing>", ""},
        ChoiceCase{"zero_bytes", "", ""},
        ChoiceCase{"crlf_alone", "\r\n", ""},
        ChoiceCase{"cr_alone", "\r", ""},
        ChoiceCase{"one_line", "c:\\wp\\writer\r\n", "\"c:\\wp\\writer\" \"c:\\docs\\letter.rtf\""},
        ChoiceCase{"several_lines", "c:\\wp\\first\r\nc:\\wp\\second\r\n", "\"c:\\wp\\first\" \"c:\\docs\\letter.rtf\""},
        ChoiceCase{"lone_cr_ends_the_line", "c:\\wp\\first\rrest", "\"c:\\wp\\first\" \"c:\\docs\\letter.rtf\""},
        ChoiceCase{"no_line_end", "c:\\wp\\writer", "\"c:\\wp\\writer\" \"c:\\docs\\letter.rtf\""},
        ChoiceCase{"blanks_around", "  c:\\wp\\writer \r\n", "\"  c:\\wp\\writer \" \"c:\\docs\\letter.rtf\""},
        ChoiceCase{"lone_lf_stays", "c:\\wp\\a\nb\r\n", "\"c:\\wp\\a\nb\" \"c:\\docs\\letter.rtf\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DocumentCase {
    const char* name;
    std::string command;   // the launcher's own command line
    std::string started;
};

class LauncherDocument : public testing::TestWithParam<DocumentCase> {};

TEST_P(LauncherDocument, PassesTheCommandLineOnUnchangedInQuotes) {
    const auto& c = GetParam();
    LauncherRun run(c.command);
    run.settings("c:\\wp\\writer\r\n");
    run.run();
    EXPECT_EQ(run.started(), std::vector<std::string>{c.started});
}

// The command line is quoted as it stands. An already quoted "c:\\doc.rtf" therefore gets doubled
// quotes, and an empty one becomes "".
INSTANTIATE_TEST_SUITE_P(
    Documents, LauncherDocument,
    testing::Values(
        DocumentCase{"empty", "", "\"c:\\wp\\writer\" \"\""},
        DocumentCase{"already_quoted", "\"c:\\doc.rtf\"", "\"c:\\wp\\writer\" \"\"c:\\doc.rtf\"\""},
        DocumentCase{"blanks", "c:\\my docs\\a b.rtf ", "\"c:\\wp\\writer\" \"c:\\my docs\\a b.rtf \""},
        DocumentCase{"non_ascii", "c:\\docs\\\xc3\xa9t\xc3\xa9.rtf", "\"c:\\wp\\writer\" \"c:\\docs\\\xc3\xa9t\xc3\xa9.rtf\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LauncherFailures, AProgramThatCannotBeStartedLeadsToTheRequestOnce) {
    LauncherRun run;
    run.settings("c:\\gone\\writer.exe\r\n");
    // Listing this exact path in missing makes its start fail, so the launcher falls back to the
    // request and then the selector.
    run.drive.starter.missing = {"c:\\gone\\writer.exe"};
    run.run();
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].text, kRequest);
    // The failed attempt, then the selector.
    EXPECT_EQ(run.started(), (std::vector<std::string>{"\"c:\\gone\\writer.exe\" \"c:\\docs\\letter.rtf\"",
                                                       "hwmwpselect.exe"}));
}

// When the selector cannot start either, a second box marked as an error, titled "hwm-wp", follows
// the request, and the run still ends.
TEST(LauncherFailures, TheSelectorMissingTooEndsWithThePlatformsErrorBox) {
    LauncherRun run;
    run.drive.starter.missing = {"hwmwpselect.exe"};
    run.run();
    ASSERT_EQ(run.ui.boxes.size(), 2u);
    EXPECT_EQ(run.ui.boxes[0].text, kRequest);
    EXPECT_FALSE(run.ui.boxes[0].error);
    EXPECT_TRUE(run.ui.boxes[1].error);
    EXPECT_EQ(run.ui.boxes[1].title, "hwm-wp");
    EXPECT_NE(run.ui.boxes[1].text.find("53"), std::string::npos);
    EXPECT_TRUE(run.ended);
}

// With token_fails set, the settings are found under the root folder instead of the home folder,
// as the started command shows.
TEST(LauncherFailures, AnUnreadableProfileMakesTheRootFolderAndAsks) {
    LauncherRun run;
    run.api.token_fails = true;
    run.drive.write("c:\\2020HWMConfig\\hwmwpcheck.txt", "c:\\wp\\writer\r\n");
    run.run();
    EXPECT_EQ(run.started(), std::vector<std::string>{"\"c:\\wp\\writer\" \"c:\\docs\\letter.rtf\""});
}

// Both choices are listed as missing in the starter, so each run must end with the selector as its
// last start, whatever line the launcher extracts.
TEST(LauncherFailures, AMegabyteFirstLineOrBinaryDataNeverCrashes) {
    for (const std::string& bytes : {std::string(1 << 20, 'x'), std::string("\0\x01\xff\r\n", 5)}) {
        LauncherRun run;
        run.settings(bytes);
        run.drive.starter.missing = {std::string(1 << 20, 'x'), std::string("\0\x01\xff", 3)};
        run.run();
        EXPECT_TRUE(run.ended);
        ASSERT_FALSE(run.started().empty());
        EXPECT_EQ(run.started().back(), "hwmwpselect.exe");
    }
}

}  // namespace
