// The installed copier on a drive of its own: last year's client files are
// copied into the copier's folder with one click, and nothing else is.
#include <filesystem>
#include <string>
#include <thread>

#include "copier_fixture.h"
#include "screenshots.h"
#include "titles.h"
#include "window_manager.h"
#include "x_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// "COPY": 3360, 3555, 1590 x 465 twips.
constexpr x::Point kCopyButton = x::centre_of_twips(3360, 3555, 1590, 465);

// The client files cover a long file, a file whose longer older copy already sits in the target,
// an upper-case ".HWM" name with a comma and blank, and ten bytes that start with a NUL.
TEST_F(CopierTest, CopiesLastYearsClientFilesIntoItsOwnFolder) {
    const std::vector<std::pair<std::string, std::string>> client_files = {
        {"Adams.hwm", std::string("client one\r\n") + std::string(5000, '\x01')},
        {"Baker.hwm", "client two, this year's copy replaced"},
        {"Smith, Ann.HWM", std::string("\0\xff\x7f binary", 10)},
    };
    // Beside them go files the copy must skip: a .txt, a hidden .hwm and a .hwm in a subfolder.
    for (const auto& [name, bytes] : client_files) drive_.write("2019 Hollowmere/" + name, bytes);
    drive_.write("2019 Hollowmere/notes.txt", "not a client file");
    drive_.write("2019 Hollowmere/.hidden.hwm", "hidden");
    drive_.write("2019 Hollowmere/archive/Old.hwm", "in a subfolder");
    // This copy is longer than the new Baker.hwm, so the exact comparison below fails unless the
    // copier truncates on overwrite.
    drive_.write("Hollowmere 2020/Baker.hwm", "an older copy that is longer than the new one");

    Process& copier = start_copier();
    const x::WindowId window = x::wait_for_window(kCopierTitle);
    ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
    const x::Geometry place = x::geometry(window);
    // Twips become pixels at 15 twips per pixel (1440 per inch at 96 dpi), so a left of 1080 twips
    // becomes x = 72.
    EXPECT_EQ(place.x, 1080 / 15);
    EXPECT_EQ(place.y, 1320 / 15);
    EXPECT_EQ(place.width, 6660 / 15);
    EXPECT_EQ(place.height, 6210 / 15);
    std::this_thread::sleep_for(500ms);  // let it finish drawing
    EXPECT_TRUE(keep_screenshot(window, "copier.png"));

    // The click goes to the COPY button's centre, worked out from its twip rectangle.
    x::click(window, kCopyButton.x, kCopyButton.y);
    const x::WindowId success = x::wait_for_window("Success");
    ASSERT_FALSE(success.empty()) << "no box titled \"Success\"";
    EXPECT_TRUE(x::windows_titled("Unable to copy files").empty());
    // Each client file must arrive byte for byte, and its source must stay unchanged.
    for (const auto& [name, bytes] : client_files) {
        EXPECT_EQ(read_file(drive_.path("Hollowmere 2020/" + name)), bytes) << name;
        EXPECT_EQ(read_file(drive_.path("2019 Hollowmere/" + name)), bytes) << name << " changed in the source";
    }
    for (const char* name : {"notes.txt", ".hidden.hwm", "archive", "Old.hwm"})
        EXPECT_FALSE(fs::exists(drive_.path("Hollowmere 2020/" + std::string(name)))) << name << " was copied";

    // Dismissing the Success box must leave the copier running with its window still open.
    x::press_key(success, "Return");
    EXPECT_TRUE(x::wait_until_no_window("Success", 10s));
    EXPECT_TRUE(copier.running()) << "the copier ended after copying";
    EXPECT_FALSE(x::windows_titled(kCopierTitle).empty()) << "the copier's window closed after copying";
}

// The copier's window has a close box: the window manager may close it, and
// its close request ends the program.
TEST_F(CopierTest, TheWindowManagersCloseRequestEndsIt) {
    // The window's frame hints must offer a close box before the close request is sent.
    Process& copier = start_copier();
    const x::WindowId window = x::wait_for_window(kCopierTitle);
    ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
    const auto hints = x::frame_hints(window);
    ASSERT_TRUE(hints.has_value()) << "no frame hints";
    EXPECT_TRUE(hints->offers_close());
    EXPECT_TRUE(hints->has_frame());

    // The close request alone must end the copier within 10 seconds.
    x::send_close_request(window);
    EXPECT_TRUE(copier.wait_for_exit(10s).has_value()) << "the close request did not end the copier";
}

}  // namespace
}  // namespace e2e
