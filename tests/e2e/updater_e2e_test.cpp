// The updater built to fetch from a loopback server, run from a program
// folder of its own: files that differ are fetched and the user starts the
// main application; with every file current the countdown starts it; while
// the main application's window is open the updater asks and waits.
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e_test.h"
#include "start_records.h"
#include "titles.h"
#include "tcp_port.h"
#include "update_site.h"
#include "window_manager.h"
#include "x_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kUpdaterName = "2020-Hollowmere-Internet-Update";
// "CLICK HERE TO START THE HOLLOWMERE": 210, 2520, 6840 x 375 twips.
constexpr x::Point kStartButton = x::centre_of_twips(210, 2520, 6840, 375);

class UpdaterTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        if (HasFatalFailure()) return;
        E2E_SKIP_UNLESS_INSTALLED(kUpdaterName);
        // The loopback build is optional; when it is absent the tests are skipped rather than
        // failed.
        if (kUpdaterLoopback.empty() || !fs::exists(kUpdaterLoopback))
            GTEST_SKIP() << "the updater for the loopback server is not built";
        // A listener already on the port would let wait_for_listener pass before this server
        // starts, and it would take this site's requests.
        ASSERT_FALSE(accepts_connections(kUpdateServerPort))
            << "something already listens on port " << kUpdateServerPort;

        // The updater and the main application stub share one program folder, and the tests expect
        // the updater to start the stub by its full path there.
        updater_ = temp_.copy_program(kUpdaterLoopback, "program/" + kUpdaterName);
        temp_.copy_program(kMainApplicationStub, "program/2020Duzadedivi.exe");
        kill_at_end_programs_under(temp_.path("program"));
    }

    // The server offers `files` and a manifest that lists them by size.
    void serve(const std::vector<ServedFile>& files) {
        site_.offer(files);
        // Both checks together show that this server is listening: the port accepts connections
        // and the started process is still running.
        Process& server = start(site_.server(kUpdateServer, kUpdateServerPort));
        ASSERT_TRUE(wait_for_listener(kUpdateServerPort, 10s)) << "the update server did not start";
        ASSERT_TRUE(server.running());
    }
    void put_in_program_folder(const ServedFile& file) const { temp_.write("program/" + file.name, file.bytes); }
    std::string in_program_folder(const std::string& name) const { return read_file(temp_.path("program/" + name)); }

    Process& start_updater() {
        // The updater runs from the program folder. HWM_E2E_RECORD names record_, where started
        // programs that record their starts append, and read_start_records and wait_for_start read
        // it. Both spellings of no_proxy keep loopback requests off any proxy set in the
        // environment.
        const std::string folder = temp_.path("program");
        return start({updater_.string(),
                      {},
                      {{"HOME", temp_.make_folder("home")},
                       {"HWM_DRIVES", "c=/"},
                       {"HWM_E2E_RECORD", record_.string()},
                       {"no_proxy", "127.0.0.1,localhost"},
                       {"NO_PROXY", "127.0.0.1,localhost"}},
                      folder});
    }

    std::vector<std::string> requests() const { return site_.requests(); }

    bool wait_for_program_file(const ServedFile& file, std::chrono::milliseconds timeout) const {
        // Polls until the file's bytes equal the served ones exactly, so a partly written file
        // does not count.
        return wait_until([&] { return in_program_folder(file.name) == file.bytes; }, timeout);
    }

    // temp_ comes first because record_ and site_ are built from its paths, and members are built
    // in declaration order.
    TempFolder temp_;
    fs::path updater_;
    fs::path record_ = temp_.path("starts.txt");
    UpdateSite site_{temp_.path("server")};
};

TEST_F(UpdaterTest, FetchesWhatDiffersThenWaitsForTheStartButton) {
    // readme.txt differs in size (100 bytes local, 120 served) and help.chm is absent, so only
    // those two are fetched. hwm-core.dat stays because the sizes match.
    const ServedFile same_size{"hwm-core.dat", varied_bytes('a', 3000)};
    const ServedFile other_size{"readme.txt", varied_bytes('b', 120)};
    const ServedFile missing{"help.chm", varied_bytes('c', 2048)};
    serve({same_size, other_size, missing});
    // Only the size counts: same size, other bytes, stays.
    const ServedFile local_same_size{same_size.name, varied_bytes('x', 3000)};
    put_in_program_folder(local_same_size);
    put_in_program_folder({other_size.name, varied_bytes('y', 100)});

    Process& updater = start_updater();
    const x::WindowId window = x::wait_for_window_of(updater.pid(), "");
    ASSERT_FALSE(window.empty()) << "the updater's window did not appear";
    const x::Geometry place = x::geometry(window);
    // 7470 x 3615 twips at 15 twips a pixel is 498 x 241 pixels.
    EXPECT_EQ(place.width, 7470 / 15);
    EXPECT_EQ(place.height, 3615 / 15);

    EXPECT_TRUE(wait_for_program_file(other_size, 20s)) << other_size.name << " was not fetched";
    EXPECT_TRUE(wait_for_program_file(missing, 20s)) << missing.name << " was not fetched";
    EXPECT_EQ(in_program_folder(same_size.name), local_same_size.bytes);

    // No countdown after fetching: still waiting well past six seconds.
    std::this_thread::sleep_for(7500ms);
    // After the wait there must be no start record and no warning box: fetching alone must not
    // start the main application.
    EXPECT_TRUE(read_start_records(record_).empty()) << "the main application started without a click";
    ASSERT_TRUE(updater.running()) << "the updater ended without a click";
    EXPECT_TRUE(x::windows_titled(kWarningTitle).empty()) << "a download was reported as failed";

    x::click(window, kStartButton.x, kStartButton.y);
    const auto started = wait_for_start(record_, 10s);
    ASSERT_TRUE(started.has_value()) << "the start button did not start the main application";
    // The updater must start the copied stub with no arguments.
    EXPECT_EQ(started->program, temp_.path("program/2020Duzadedivi.exe"));
    EXPECT_TRUE(started->arguments.empty());
    EXPECT_TRUE(updater.wait_for_exit(10s).has_value()) << "the updater did not end after the start";
    // The manifest comes first, then only the two files that differed, in manifest order.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/2020vezivezeve/filelist.htm",
                                                    "/2020vezivezeve/readme.txt", "/2020vezivezeve/help.chm"}));
}

TEST_F(UpdaterTest, EveryFileCurrentStartsTheMainApplicationAfterTheCountdown) {
    const ServedFile core{"hwm-core.dat", varied_bytes('a', 3000)};
    const ServedFile readme{"readme.txt", varied_bytes('b', 120)};
    serve({core, readme});
    put_in_program_folder(core);
    put_in_program_folder(readme);

    Process& updater = start_updater();
    const x::WindowId window = x::wait_for_window_of(updater.pid(), "");
    ASSERT_FALSE(window.empty()) << "the updater's window did not appear";
    // Timing starts when the window is seen: no start at 4 s, and a start between 5.5 s and 12 s.
    const auto shown = Clock::now();

    std::this_thread::sleep_for(4s);
    EXPECT_TRUE(read_start_records(record_).empty()) << "the main application started before the countdown ran out";
    const auto started = wait_for_start(record_, 15s);
    ASSERT_TRUE(started.has_value()) << "the countdown did not start the main application";
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown);
    EXPECT_GE(after, 5500ms);
    EXPECT_LE(after, 12s);
    EXPECT_EQ(started->program, temp_.path("program/2020Duzadedivi.exe"));
    EXPECT_TRUE(updater.wait_for_exit(10s).has_value()) << "the updater did not end after the countdown";
    // Every size matches, so the manifest is the only request and the local file stays as it was.
    EXPECT_EQ(requests(), std::vector<std::string>{"/2020vezivezeve/filelist.htm"});
    EXPECT_EQ(in_program_folder(core.name), core.bytes);
}

TEST_F(UpdaterTest, WaitsWhileTheMainApplicationIsOpen) {
    const ServedFile core{"hwm-core.dat", varied_bytes('a', 3000)};
    serve({core});
    put_in_program_folder(core);
    // The stub shows a window titled kMainWindowTitle, which stands for the main application being
    // open.
    Process& main_window = start({kHollowmereWindow, {}, {}, {}});
    ASSERT_FALSE(x::wait_for_window(kMainWindowTitle).empty()) << "the test window did not appear";

    Process& updater = start_updater();
    const x::WindowId request = x::wait_for_window(kUpdaterTitle);
    ASSERT_FALSE(request.empty()) << "no request to close the main application";
    x::press_key(request, "Return");
    // The first box is excluded by its id, so any box found here was shown again after Return.
    const x::WindowId again = x::wait_for_window(kUpdaterTitle, x::kWindowTimeout, {request});
    ASSERT_FALSE(again.empty()) << "the request did not come back while the main application is open";
    // Not even the manifest is fetched while the window is open.
    EXPECT_TRUE(requests().empty()) << "the updater went on while the main application is open";
    EXPECT_TRUE(read_start_records(record_).empty());

    main_window.kill();
    ASSERT_TRUE(x::wait_until_no_window(kMainWindowTitle)) << "the test window did not close";
    // With the window gone, Return lets the run go on: the updater fetches the manifest, finds the
    // file current and starts the stub.
    x::press_key(again, "Return");
    const auto started = wait_for_start(record_, 20s);
    ASSERT_TRUE(started.has_value()) << "the run did not go on after the main application closed";
    EXPECT_EQ(started->program, temp_.path("program/2020Duzadedivi.exe"));
    EXPECT_EQ(requests(), std::vector<std::string>{"/2020vezivezeve/filelist.htm"});
    EXPECT_TRUE(updater.wait_for_exit(10s).has_value());
}

// The window has no close box: the window manager offers no closing, and
// its close request (Alt+F4) ends nothing.
TEST_F(UpdaterTest, TheWindowManagersCloseRequestDoesNotEndIt) {
    const ServedFile readme{"readme.txt", varied_bytes('b', 120)};
    // readme.txt is not in the program folder, so once it has been fetched the updater is known to
    // be running before the close request.
    serve({readme});
    Process& updater = start_updater();
    const x::WindowId window = x::wait_for_window_of(updater.pid(), "");
    ASSERT_FALSE(window.empty()) << "the updater's window did not appear";
    ASSERT_TRUE(wait_for_program_file(readme, 20s)) << readme.name << " was not fetched";

    // The window's hints must offer no close action and no frame.
    const auto hints = x::frame_hints(window);
    ASSERT_TRUE(hints.has_value()) << "no frame hints";
    EXPECT_FALSE(hints->offers_close());
    EXPECT_FALSE(hints->has_frame());

    x::send_close_request(window);
    // After 1.5 s the process and its window must still be there, and the start button must still
    // work.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(updater.running()) << "the close request ended the updater";
    EXPECT_FALSE(x::windows_of(updater.pid(), "").empty()) << "the close request closed the window";
    // It still answers the user.
    x::click(window, kStartButton.x, kStartButton.y);
    EXPECT_TRUE(wait_for_start(record_, 10s).has_value());
}

}  // namespace
}  // namespace e2e
