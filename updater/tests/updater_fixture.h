/*
 * Builds one Form1 on a temporary drive, with a fake Windows API and a scripted UI backend whose
 * virtual clock drives the timers. The constructor binds the runtime to the program folder,
 * creates and maps the working folder, and sends the fake API's file writes through the runtime's
 * path translation. Tests seed server replies with manifest and served, then call start or
 * start_and_run. After that they drive the clock, clicks and keys through ui, and inspect
 * downloads, started commands, captions and visibility.
 */
#pragma once
// One updater over a temporary drive: the program folder c:\program, the
// working folder (by default the program folder itself), a scripted
// backend with its virtual clock and fake download routines.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/fake_win_api.h"
#include "runtime/error.h"
#include "testsupport/base/working_folder.h"
#include "testsupport/temp_drive.h"
#include "toolkit/scripted_backend.h"
#include "updater/form1.h"

namespace updater_test {

// The server addresses given to every Form1. manifest_downloads counts requests to filelisturl,
// and served keys bodies under updatebaseurl.
inline const updater::UpdateServer kServer{
    .filelisturl = "https://manifest.test/2020vezivezeve/filelist.htm",
    .updatebaseurl = "https://files.test/2020vezivezeve/",
    .setupurl = "https://files.test/2020zeruzid/2020vadov.exe",
};

inline const std::string kAppFolder = "c:\\program";
// The quoted command line the starter records when the main program in kAppFolder is launched.
inline const std::string kMainProgramStart = "\"c:\\program\\2020Duzadedivi.exe\"";
inline const std::string kConnected = "Successfully connected to the Varnelle server.";
// The text Label1 must show after kConnected when nothing needs updating; the countdown later
// rewrites its tail.
inline const std::string kAllCurrent =
    "\r\n\r\n All your files are current. \r\n\r\nThe program will automatically launch in 6 seconds.";
inline const std::string kConnectFailed =
    "Failed to connect to the Varnelle server!\r\n\r\n"
    "If you are online the Hollowmere will check for free important updates.\r\n\r\n"
    "All updates during the year are free and confidential.\r"
    "No information is sent to Varnelle.";
inline const std::string kCloseRequest =
    "You must close the Hollowmere and internet browser before continuing to update...";
inline const std::string kFailurePrefix =
    "Sorry but we are unable to check for updates (undetermined cause). If you continue to have "
    "problems, please reinstall or contact us at 800-555-0147.  Error: ";
inline const std::string kStartCaption = "CLICK HERE TO START THE HOLLOWMERE";

// Holds every fake collaborator for one test. The form is created only by start, so tests can set
// up the drive, api bodies and ui callbacks first. drive is declared before runtime and working,
// so it is already built when the initialiser list uses it.
struct UpdaterRun {
    testsupport::TempDrive drive;
    plat::FakeWinApi api;
    tk::ScriptedBackend ui;
    // A reference into drive; it stays valid exactly as long as this object does.
    rt::Runtime& runtime;
    testbase::WorkingFolder working;
    std::unique_ptr<updater::Form1> form;

    // An empty work_folder makes the working folder the program folder. Passing "c:\\" as
    // app_folder puts the program at the drive root.
    explicit UpdaterRun(const std::string& app_folder = kAppFolder, const std::string& work_folder = "")
        : runtime(drive.runtime(app_folder)),
          working(make_and_map(drive, work_folder.empty() ? app_folder : work_folder)) {
        // Downloads land through the runtime's path space, as the real routine's do.
        api.write_file = [this](const std::string& file, const std::string& body) {
            // A truncating binary write: downloading the same file again replaces the old content,
            // and the served line endings are kept.
            std::ofstream out(runtime.paths.to_native(file), std::ios::binary | std::ios::trunc);
            // A target that cannot be opened, such as one in a nonexistent folder, reaches the
            // code under test as the runtime's path-not-found error.
            if (!out) throw rt::RuntimeError(rt::kPathNotFound);
            out << body;
        };
    }

    // An empty body still serves a file. Leaving the manifest unset is how tests make its download
    // fail.
    void manifest(const std::string& body) { api.bodies[kServer.filelisturl] = body; }
    void served(const std::string& name, const std::string& body) { api.bodies[kServer.updatebaseurl + name] = body; }
    std::string url_of(const std::string& name) const { return kServer.updatebaseurl + name; }

    // Load and show the window; nothing has run yet.
    updater::Form1& start() {
        // Calling start again replaces and destroys the previous form.
        form = std::make_unique<updater::Form1>(runtime, ui, api, kServer);
        ui.attach(*form);
        // Timers count only virtual time, so no tick occurs until the test calls ui.advance.
        tk::run(*form);
        return *form;
    }
    // Load, then the first tick of Timer1: one whole update run.
    updater::Form1& start_and_run() {
        start();
        // Exactly Timer1's interval: the first tick fires and no later one does.
        ui.advance(500);
        return *form;
    }

    std::string caption(const char* name) const { return form->control(name).caption(); }
    bool visible(const char* name) const { return form->control(name).visible(); }
    int manifest_downloads() const {
        int n = 0;
        // Counts only manifest requests, so the number of update runs can be told apart from file
        // downloads. Each comparison adds 0 or 1.
        for (const auto& url : api.downloads) n += url == kServer.filelisturl;
        return n;
    }
    const std::vector<std::string>& started() const { return drive.starter.started; }

private:
    // Creates the folder on the temporary drive and returns its native path for WorkingFolder.
    static std::string make_and_map(testsupport::TempDrive& drive, const std::string& folder) {
        drive.make_folder(folder);
        return drive.native(folder);
    }
};

// Every entry of the program folder, hidden ones included, sorted.
inline std::vector<std::string> program_folder_names(UpdaterRun& run) {
    std::vector<std::string> names;
    // directory_iterator yields entries in unspecified order and does not recurse, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(run.drive.native(kAppFolder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace updater_test
