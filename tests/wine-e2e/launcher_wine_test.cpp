// The installed launcher under Wine: with a stored choice the chosen word
// processor receives the document; without one the user is asked and the
// selector starts.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "titles.h"
#include "wine_test.h"

namespace e2e::wine {
namespace {

namespace fs = std::filesystem;

const std::string kWriter = "C:\\Program Files\\Writer\\writer.exe";

class LauncherUnderWine : public WineTest {
protected:
    void SetUp() override {
        WineTest::SetUp();
        if (HasFatalFailure()) return;
        WINE_SKIP_UNLESS_STAGED(kPrograms / kLauncherFile);
        WINE_SKIP_UNLESS_STAGED(kWordProcessorStandIn);
        make_prefix();
        // The program folder where a user would have it.
        install_program_folder(kProgramFolder);
        install_in_prefix(kWordProcessorStandIn, kWriter);
    }

    void write_settings(const std::string& bytes) const {
        testbase::write_file((prefix().profile() / kSettingsFolder / kSettingsFile).string(), bytes);
    }
    Process& start_launcher(const std::vector<std::string>& arguments) {
        return start(kProgramFolder + "\\" + kLauncherFile, arguments);
    }

    inline static const std::string kProgramFolder = "C:\\Hollowmere 2020";
};

struct DocumentCase {
    std::string name;
    std::vector<std::string> launcher_arguments;  // the launcher's command line, word by word
    std::string document;                         // what the word processor's command line names
};

void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class LauncherDocument : public LauncherUnderWine, public testing::WithParamInterface<DocumentCase> {};

TEST_P(LauncherDocument, TheWordProcessorReceivesTheDocument) {
    write_settings(kWriter + "\r\n");
    Process& launcher = start_launcher(GetParam().launcher_arguments);

    ASSERT_TRUE(launcher.wait_for_exit(kWineWindow).has_value()) << "the launcher did not end";
    const auto started = wait_for_start(kWineWindow);
    ASSERT_TRUE(started.has_value()) << "the word processor was not started";
    EXPECT_EQ(*started, "\"" + kWriter + "\" \"" + GetParam().document + "\"");
    EXPECT_TRUE(x::windows_titled(kRequestTitle).empty()) << "the launcher asked although a choice is stored";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LauncherDocument,
    testing::Values(DocumentCase{"PlainPath", {"c:\\docs\\letter.rtf"}, "c:\\docs\\letter.rtf"},
                    DocumentCase{"PathWithBlanks", {"c:\\my docs\\a letter.rtf"}, "c:\\my docs\\a letter.rtf"},
                    // The main application passes the path unquoted: its words are one document.
                    DocumentCase{"UnquotedWords", {"c:\\my", "docs\\a.rtf"}, "c:\\my docs\\a.rtf"},
                    // Quotes of its own get a second pair around them.
                    DocumentCase{"QuotedPath", {"\"c:\\docs\\a b.rtf\""}, "\"c:\\docs\\a b.rtf\""},
                    DocumentCase{"NoDocument", {}, ""}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

// What a user sees when no usable choice is stored.
struct NoChoiceCase {
    std::string name;
    std::optional<std::string> settings;  // none: no settings file
};

void PrintTo(const NoChoiceCase& c, std::ostream* os) { *os << c.name; }

class LauncherNoChoice : public LauncherUnderWine, public testing::WithParamInterface<NoChoiceCase> {};

TEST_P(LauncherNoChoice, AsksOnceThenStartsTheSelector) {
    if (GetParam().settings) write_settings(*GetParam().settings);
    Process& launcher = start_launcher({"c:\\docs\\letter.rtf"});

    const x::WindowId request = wait_for_wine_window(kRequestTitle);
    ASSERT_FALSE(request.empty()) << "no request titled \"" << kRequestTitle << "\"";
    EXPECT_TRUE(launcher.running()) << "the launcher must wait for the answer";
    EXPECT_TRUE(x::windows_titled(kSelectorTitle).empty()) << "the selector started before the answer";
    if (GetParam().name == "NoSettingsFile") {
        EXPECT_TRUE(keep_settled_screenshot(request, "windows-launcher.png"));
    }

    WINE_SKIP_UNLESS_STAGED(kPrograms / "hwmwpselect.exe");  // the request is answered by starting it
    x::press_key(request, "Return");
    EXPECT_TRUE(launcher.wait_for_exit(kWineWindow).has_value()) << "the launcher did not end after the answer";
    EXPECT_FALSE(wait_for_wine_window(kSelectorTitle).empty()) << "the selector's window did not appear";
    EXPECT_TRUE(x::windows_titled(kRequestTitle).empty()) << "the request came back";
    EXPECT_TRUE(recorded_starts().empty()) << "a word processor was started";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LauncherNoChoice,
    testing::Values(NoChoiceCase{"NoSettingsFile", std::nullopt},
                    NoChoiceCase{"EmptyFirstLine", std::string("\r\n")},
                    NoChoiceCase{"WordProcessorGone", std::string("c:\\no\\such\\folder\\writer.exe\r\n")}),
    [](const testing::TestParamInfo<NoChoiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e::wine
