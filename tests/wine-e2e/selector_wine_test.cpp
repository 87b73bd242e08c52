// The installed selector under Wine: its scan over the file types of the
// prefix's registry enables the buttons of the word processors found, a
// click saves that choice, and the launcher then starts the chosen program.
#include <ostream>
#include <string>
#include <thread>

#include "titles.h"
#include "wine_test.h"

namespace e2e::wine {
namespace {

namespace fs = std::filesystem;

struct Button {
    const char* name;
    x::Point centre;
};

// The product buttons: left 1140, 4000 x 315 twips.
const Button kWord{"Word", x::centre_of_twips(1140, 630, 4000, 315)};
const Button kWordPerfect{"WordPerfect", x::centre_of_twips(1140, 1080, 4000, 315)};
const Button kLibreOffice{"LibreOffice", x::centre_of_twips(1140, 1530, 4000, 315)};
// The command line that opens .doc files, offered as it is (Command10).
const Button kDocumentCommand{"command line", x::centre_of_twips(1080, 3780, 6795, 315)};

struct ScanCase {
    std::string name;
    std::string registry_file;  // in fixtures/
    std::string program;        // the word processor the file types open with
    Button enabled;             // its button
    Button disabled;            // a product that is not there
    bool opens_doc;             // .doc files open with it too
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class SelectorUnderWine : public WineTest, public testing::WithParamInterface<ScanCase> {
protected:
    void SetUp() override {
        WineTest::SetUp();
        if (HasFatalFailure()) return;
        WINE_SKIP_UNLESS_STAGED(kPrograms / kSelectorFile);
        WINE_SKIP_UNLESS_STAGED(kPrograms / kLauncherFile);
        WINE_SKIP_UNLESS_STAGED(kWordProcessorStandIn);
        make_prefix({kFixtures / GetParam().registry_file});
        install_program_folder(kProgramFolder);
        install_in_prefix(kWordProcessorStandIn, GetParam().program);
    }

    bool settings_saved() const { return fs::exists(prefix().profile() / kSettingsFolder / kSettingsFile); }
    std::string settings() const { return read_file(prefix().profile() / kSettingsFolder / kSettingsFile); }
    void click(const x::WindowId& window, const Button& button) const {
        x::click(window, button.centre.x, button.centre.y);
    }

    inline static const std::string kProgramFolder = "C:\\Hollowmere 2020";
};

TEST_P(SelectorUnderWine, ScanEnablesTheProductFoundAndTheLauncherUsesTheChoice) {
    const ScanCase& c = GetParam();
    Process& selector = start(kProgramFolder + "\\" + kSelectorFile);
    const x::WindowId window = wait_for_wine_window(kSelectorTitle);
    ASSERT_FALSE(window.empty()) << "the selector's window did not appear";
    expect_client_area_of(window, 8565, 4260);
    if (c.name == "LibreOffice") {
        EXPECT_TRUE(keep_settled_screenshot(window, "windows-selector.png"));
    }

    // A product that is not there: its button does nothing.
    click(window, c.disabled);
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(x::windows_titled(kSelectorAppTitle).empty()) << "the " << c.disabled.name << " button is enabled";
    EXPECT_FALSE(settings_saved()) << settings();

    click(window, c.enabled);
    const x::WindowId confirmation = wait_for_wine_window(kSelectorAppTitle);
    ASSERT_FALSE(confirmation.empty()) << "no confirmation titled \"" << kSelectorAppTitle << "\": is the "
                                       << c.enabled.name << " button enabled?";
    EXPECT_TRUE(same_ignoring_case(settings(), c.program + "\r\n"))
        << "the choice must be saved before it is confirmed: " << settings();
    x::press_key(confirmation, "Return");
    EXPECT_TRUE(selector.wait_for_exit(kWineWindow).has_value()) << "the selector did not end after the confirmation";

    // The next document opens in the chosen program at once.
    Process& launcher = start(kProgramFolder + "\\" + kLauncherFile, {"c:\\docs\\letter.rtf"});
    EXPECT_TRUE(launcher.wait_for_exit(kWineWindow).has_value());
    const auto started = wait_for_start(kWineWindow);
    ASSERT_TRUE(started.has_value()) << "the chosen word processor was not started";
    EXPECT_TRUE(same_ignoring_case(*started, "\"" + c.program + "\" \"c:\\docs\\letter.rtf\"")) << *started;
}

// The .doc files' command line is offered as the scan found it; without
// one the button only says so.
TEST_P(SelectorUnderWine, TheDocumentCommandLineIsOfferedWhenDocFilesOpenWithAProgram) {
    const ScanCase& c = GetParam();
    start(kProgramFolder + "\\" + kSelectorFile);
    const x::WindowId window = wait_for_wine_window(kSelectorTitle);
    ASSERT_FALSE(window.empty()) << "the selector's window did not appear";

    click(window, kDocumentCommand);
    const x::WindowId answer = wait_for_wine_window(kSelectorAppTitle);
    ASSERT_FALSE(answer.empty()) << "no box titled \"" << kSelectorAppTitle << "\"";
    if (c.opens_doc) {
        EXPECT_TRUE(settings_saved() && same_ignoring_case(settings(), c.program + "\r\n"))
            << "the .doc files' program was not saved";
    } else {
        EXPECT_FALSE(settings_saved()) << "saved without a program for .doc files: " << settings();
    }
}

INSTANTIATE_TEST_SUITE_P(
    WordProcessors, SelectorUnderWine,
    testing::Values(ScanCase{"LibreOffice", "libreoffice.reg", "C:\\Program Files\\LibreOffice\\program\\swriter.exe",
                             kLibreOffice, kWord, true},
                    ScanCase{"Word", "word.reg", "C:\\Program Files\\Microsoft Office\\root\\Office16\\WINWORD.EXE",
                             kWord, kLibreOffice, true},
                    ScanCase{"WordPerfect", "wordperfect.reg",
                             "C:\\Program Files\\Corel\\WordPerfect Office 2021\\Programs\\wpwin21.exe", kWordPerfect,
                             kWord, false}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e::wine
