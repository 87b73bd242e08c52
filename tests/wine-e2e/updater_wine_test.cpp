// The updater under Wine, built to fetch from a loopback server, run from a
// program folder in the prefix beside a stand-in main application: files
// that differ are fetched and a failed one is reported; with every file
// current the countdown starts the main application; while a window titled
// "HOLLOWMERE" is open the updater asks and waits.
#include <string>
#include <thread>
#include <vector>

#include "tcp_port.h"
#include "update_site.h"
#include "titles.h"
#include "window_manager.h"
#include "wine_test.h"

namespace e2e::wine {
namespace {

namespace fs = std::filesystem;

// The updater is installed in this folder and run with it as its working folder;
// in_program_folder() and the start line that expect_main_application_started() wants are both
// built from it.
const std::string kProgramFolder = "C:\\Hollowmere";
// expect_main_application_started() wants exactly this path in quotes, with no arguments and
// ignoring case, as the recorded command line.
const std::string kMainProgram = kProgramFolder + "\\2020Duzadedivi.exe";
// "CLICK HERE TO START THE HOLLOWMERE": 210, 2520, 6840 x 375 twips.
constexpr x::Point kStartButton = x::centre_of_twips(210, 2520, 6840, 375);

// Each test gets a fresh prefix with the updater and the main application installed. It must call
// serve() before start_updater(), because the updater's first request is for the manifest.
class UpdaterUnderWine : public WineTest {
protected:
    void SetUp() override {
        WineTest::SetUp();
        if (HasFatalFailure()) return;
        WINE_SKIP_UNLESS_STAGED(kUpdaterLoopback);
        WINE_SKIP_UNLESS_STAGED(kMainApplicationStandIn);
        // The port is fixed. If something else already listens there, the updater's requests would
        // reach it instead of this test's server, so the test stops here.
        ASSERT_FALSE(accepts_connections(kUpdateServerPort))
            << "something already listens on port " << kUpdateServerPort;
        make_prefix();
        install_in_prefix(kUpdaterLoopback, kProgramFolder + "\\" + kUpdaterFile);
        install_in_prefix(kMainApplicationStandIn, kMainProgram);
    }

    // The server offers `files` and a manifest that lists them, and `listed`
    // by size alone.
    void serve(const std::vector<ServedFile>& files, const std::vector<ServedFile>& listed = {}) {
        site_.offer(files, listed);
        // The server is a Linux program, so it is started outside Wine. start_native() keeps it
        // with the test's processes, so it is ended in TearDown like the rest.
        Process& server = start_native(site_.server(kUpdateServer, kUpdateServerPort));
        ASSERT_TRUE(wait_for_listener(kUpdateServerPort, 10s)) << "the update server did not start";
        // Something is listening, and it only counts as this server while the server process is
        // still running.
        ASSERT_TRUE(server.running());
    }
    fs::path in_program_folder(const std::string& name) const {
        // For example, "readme.txt" becomes <prefix>/drive_c/Hollowmere/readme.txt.
        return prefix().on_drive_c(kProgramFolder + "\\" + name);
    }
    void put_in_program_folder(const ServedFile& file) const {
        testbase::write_file(in_program_folder(file.name).string(), file.bytes);
    }
    std::string program_file(const std::string& name) const { return read_file(in_program_folder(name)); }

    // From its folder, as the main application starts it: the manifest is
    // fetched into the current folder.
    Process& start_updater() {
        // Both spellings of no_proxy are set so that a proxy in the test's environment does not
        // divert the loopback requests. The working folder is the program folder, because the
        // manifest lands in the current folder.
        return start(kProgramFolder + "\\" + kUpdaterFile, {},
                     {{"no_proxy", "127.0.0.1,localhost"}, {"NO_PROXY", "127.0.0.1,localhost"}},
                     prefix().on_drive_c(kProgramFolder));
    }
    x::WindowId updater_window() const { return wait_for_window_of_program(kUpdaterFile, ""); }

    std::vector<std::string> requests() const { return site_.requests(); }
    // The main application was started from the program folder.
    void expect_main_application_started(std::chrono::milliseconds timeout) {
        // wait_for_start() returns the first line the main application appended to the record
        // file.
        const auto started = wait_for_start(timeout);
        ASSERT_TRUE(started.has_value()) << "the main application was not started";
        EXPECT_TRUE(same_ignoring_case(*started, "\"" + kMainProgram + "\"")) << *started;
    }

    // The server's files live in the test's own temporary folder, so every test starts with an
    // empty site.
    UpdateSite site_{temp_.path("server")};
};

TEST_F(UpdaterUnderWine, FetchesWhatDiffersThenWarnsOfTheFileThatFailed) {
    // The four files cover the updater's four cases: a local copy of the same size (kept), a local
    // copy of another size (fetched), no local copy (fetched), and one listed but not served
    // (fails).
    const ServedFile same_size{"hwm-core.dat", varied_bytes('a', 3000)};
    const ServedFile other_size{"readme.txt", varied_bytes('b', 120)};
    const ServedFile missing{"help.chm", varied_bytes('c', 2048)};
    const ServedFile not_on_server{"gone.dat", varied_bytes('d', 64)};
    // not_on_server is only listed in the manifest by its size. Requesting it gets an error, which
    // is what raises the warning.
    serve({same_size, other_size, missing}, {not_on_server});
    // Only the size counts: same size, other bytes, stays.
    const ServedFile local_same_size{same_size.name, varied_bytes('x', 3000)};
    put_in_program_folder(local_same_size);
    // 100 bytes here against 120 on the server, so this file is fetched.
    put_in_program_folder({other_size.name, varied_bytes('y', 100)});

    Process& updater = start_updater();
    const x::WindowId window = updater_window();
    ASSERT_FALSE(window.empty()) << "the updater's window did not appear";
    expect_client_area_of(window, 7470, 3615);

    const x::WindowId warning = wait_for_wine_window(kWarningTitle);
    ASSERT_FALSE(warning.empty()) << "no warning titled \"" << kWarningTitle << "\"";
    EXPECT_EQ(program_file(other_size.name), other_size.bytes) << other_size.name << " was not fetched";
    EXPECT_EQ(program_file(missing.name), missing.bytes) << missing.name << " was not fetched";
    EXPECT_EQ(program_file(same_size.name), local_same_size.bytes);
    EXPECT_FALSE(fs::exists(in_program_folder(not_on_server.name))) << "the server's error page was kept";
    // The manifest comes first, then only the files that differ, in manifest order. hwm-core.dat
    // is never requested.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/2020vezivezeve/filelist.htm", "/2020vezivezeve/readme.txt",
                                                    "/2020vezivezeve/help.chm", "/2020vezivezeve/gone.dat"}));
    x::press_key(warning, "Return");
    // The warning has to be gone before the screenshot, so the picture shows only the updater's
    // window.
    ASSERT_TRUE(x::wait_until_no_window(kWarningTitle, kWineWindow));
    EXPECT_TRUE(keep_settled_screenshot(window, "windows-updater.png"));

    // No countdown after fetching: the user starts the main application.
    std::this_thread::sleep_for(7500ms);
    // The 7.5 s wait is longer than the 5.5 s the countdown takes at least (see the next test), so
    // a countdown would have started the main application by now.
    EXPECT_TRUE(recorded_starts().empty()) << "the main application started without a click";
    ASSERT_TRUE(updater.running()) << "the updater ended without a click";
    x::click(window, kStartButton.x, kStartButton.y);
    expect_main_application_started(kWineWindow);
    EXPECT_TRUE(updater.wait_for_exit(kWineWindow).has_value()) << "the updater did not end after the start";
}

TEST_F(UpdaterUnderWine, EveryFileCurrentStartsTheMainApplicationAfterTheCountdown) {
    const ServedFile core{"hwm-core.dat", varied_bytes('a', 3000)};
    const ServedFile readme{"readme.txt", varied_bytes('b', 120)};
    serve({core, readme});
    put_in_program_folder(core);
    put_in_program_folder(readme);

    Process& updater = start_updater();
    ASSERT_FALSE(updater_window().empty()) << "the updater's window did not appear";
    // The time is taken once the window is visible. The countdown can only begin after that, which
    // gives a lower bound for the check below.
    const auto shown = Clock::now();

    expect_main_application_started(30s);
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown);
    EXPECT_GE(after, 5500ms) << "the main application started before the countdown ran out";
    EXPECT_FALSE(wait_for_wine_window(kMainWindowTitle).empty()) << "the main application's window did not appear";
    EXPECT_TRUE(updater.wait_for_exit(kWineWindow).has_value()) << "the updater did not end after the countdown";
    // Every local file matches its listed size, so the manifest is the only request.
    EXPECT_EQ(requests(), std::vector<std::string>{"/2020vezivezeve/filelist.htm"});
    EXPECT_EQ(program_file(core.name), core.bytes);
}

TEST_F(UpdaterUnderWine, AWindowTitledHollowmereHoldsTheRunUntilItCloses) {
    const ServedFile core{"hwm-core.dat", varied_bytes('a', 3000)};
    serve({core});
    put_in_program_folder(core);
    // The main application is already open; its own start is recorded apart.
    start(kMainProgram, {}, {{"HWM_RECORD", z_path(temp_.path("already-open.txt"))}});
    const x::WindowId main_window = wait_for_wine_window(kMainWindowTitle);
    ASSERT_FALSE(main_window.empty()) << "the stand-in main application's window did not appear";

    Process& updater = start_updater();
    const x::WindowId request = wait_for_wine_window(kUpdaterTitle);
    ASSERT_FALSE(request.empty()) << "no request to close the main application";
    x::press_key(request, "Return");
    // The dismissed request is excluded, so only a new window with the same title counts as the
    // request coming back.
    const x::WindowId again = wait_for_wine_window(kUpdaterTitle, {request});
    ASSERT_FALSE(again.empty()) << "the request did not come back while the main application is open";
    // No requests means the updater has not even fetched the manifest while the main window is
    // open.
    EXPECT_TRUE(requests().empty()) << "the updater went on while the main application is open";

    x::send_close_request(main_window);
    ASSERT_TRUE(x::wait_until_no_window(kMainWindowTitle, kWineWindow)) << "the main application did not close";
    // Nothing has started the main application yet. The earlier start went to its own record file.
    EXPECT_TRUE(recorded_starts().empty());
    // With the main window gone, this answer lets the run go on. Every file is current, so it goes
    // straight to the countdown.
    x::press_key(again, "Return");
    expect_main_application_started(30s);
    EXPECT_EQ(requests(), std::vector<std::string>{"/2020vezivezeve/filelist.htm"});
    EXPECT_TRUE(updater.wait_for_exit(kWineWindow).has_value());
}

}  // namespace
}  // namespace e2e::wine
