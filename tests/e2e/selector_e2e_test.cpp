// The selector's main road, from the launcher's request to the next
// document: the desktop opens documents with a LibreOffice writer, the
// user picks LibreOffice, and the launcher then starts that program.
#include <filesystem>
#include <string>
#include <thread>

#include "desktop_associations.h"
#include "e2e_test.h"
#include "screenshots.h"
#include "start_records.h"
#include "titles.h"
#include "x_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// "Click here to use LibreOffice": left 1140, top 1530, 4000 x 315 twips.
constexpr x::Point kLibreOfficeButton = x::centre_of_twips(1140, 1530, 4000, 315);
// The client area's top left on the screen: left 6690, top 3150 twips.
constexpr x::Point kSelectorPlace{6690 / 15, 3150 / 15};

class SelectorTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        if (HasFatalFailure()) return;
        E2E_SKIP_UNLESS_INSTALLED("2020hwm-wp");
        E2E_SKIP_UNLESS_INSTALLED("hwmwpselect.exe");
    }

    Environment environment() const {
        Environment e = desktop_.environment();
        e.insert({{"HOME", home_.string()},
                  {"HWM_DRIVES", "c=" + temp_.root()},
                  {"HWM_E2E_RECORD", record_.string()},
                  {"LC_ALL", "C.UTF-8"}});
        return e;
    }
    Process& start_launcher(const std::string& document) {
        return start({installed("2020hwm-wp").string(), {document}, environment(), temp_.root()});
    }

    TempFolder temp_;
    // Drive c: is the tree, so the program lies where a user would have it.
    DesktopAssociations desktop_{temp_, "Program Files/LibreOffice/program"};
    fs::path home_ = temp_.make_folder("home");
    fs::path record_ = temp_.path("starts.txt");
};

TEST_F(SelectorTest, ChoosingLibreOfficeIsWhatTheLauncherStartsNext) {
    desktop_.add_type("application/msword", "doc", "Word document");
    desktop_.add_type("application/rtf", "rtf", "Rich Text document");
    desktop_.add_type("application/vnd.oasis.opendocument.text", "odt", "OpenDocument text");
    const fs::path writer = desktop_.add_default_application(
        "swriter", kWordProcessorStub, "application/msword;application/rtf;application/vnd.oasis.opendocument.text");

    // No choice yet: the launcher asks and starts the selector.
    Process& first = start_launcher("/home/ann/letter.rtf");
    const x::WindowId request = x::wait_for_window(kRequestTitle);
    ASSERT_FALSE(request.empty()) << "no request titled \"" << kRequestTitle << "\"";
    x::press_key(request, "Return");
    ASSERT_TRUE(first.wait_for_exit(10s).has_value()) << "the launcher did not end after its request";

    const x::WindowId selector = x::wait_for_window(kSelectorTitle);
    ASSERT_FALSE(selector.empty()) << "the selector's window did not appear";
    const pid_t selector_pid = x::window_pid(selector);
    const x::Geometry place = x::geometry(selector);
    EXPECT_EQ(place.x, kSelectorPlace.x);
    EXPECT_EQ(place.y, kSelectorPlace.y);
    EXPECT_EQ(place.width, 8565 / 15);
    EXPECT_EQ(place.height, 4260 / 15);
    std::this_thread::sleep_for(500ms);  // let it finish drawing
    EXPECT_TRUE(keep_screenshot(selector, "selector.png"));

    x::click(selector, kLibreOfficeButton.x, kLibreOfficeButton.y);
    const x::WindowId confirmation = x::wait_for_window(kSelectorAppTitle);
    ASSERT_FALSE(confirmation.empty()) << "no confirmation titled \"" << kSelectorAppTitle
                                       << "\": is the LibreOffice button enabled?";
    const fs::path settings = home_ / "2020HWMConfig" / "hwmwpcheck.txt";
    const std::string saved = "c:\\Program Files\\LibreOffice\\program\\swriter\r\n";
    EXPECT_EQ(read_file(settings), saved) << "the choice must be saved before it is confirmed";
    x::press_key(confirmation, "Return");
    EXPECT_TRUE(x::wait_until_no_window(kSelectorTitle, 10s)) << "the selector did not end after the confirmation";
    wait_until([&] { return !process_exists(selector_pid); }, 5s);
    EXPECT_FALSE(process_exists(selector_pid)) << "the selector's process is still running";
    EXPECT_EQ(read_file(settings), saved);

    // The next document opens in the chosen program at once.
    Process& second = start_launcher("/home/ann/my letters/b.rtf");
    EXPECT_TRUE(second.wait_for_exit(10s).has_value());
    const auto started = wait_for_start(record_, 10s);
    ASSERT_TRUE(started.has_value()) << "the chosen word processor was not started";
    EXPECT_EQ(started->arguments, std::vector<std::string>{"/home/ann/my letters/b.rtf"});
    EXPECT_EQ(started->program, writer.string());
}

}  // namespace
}  // namespace e2e
