#pragma once
// One run of the launcher over a temporary drive, with the texts it shows.
#include <string>
#include <vector>

#include "launcher/form1.h"
#include "platform/fake_win_api.h"
#include "testsupport/temp_drive.h"
#include "toolkit/scripted_backend.h"

namespace {

const std::string kSettings = "c:\\home\\ann\\2020HWMConfig\\hwmwpcheck.txt";
const std::string kRequest =
    "The Hollowmere was unable to find a suitable word processor.\r\n\r\n"
    "In the next window you will next be asked to select which word processor to use.\r\n\r\n";
const std::string kRequestTitle = "Select a word processor to continue";

// One run of the launcher over a temporary drive.
struct LauncherRun {
    testsupport::TempDrive drive;
    plat::FakeWinApi api;
    tk::ScriptedBackend ui;

    explicit LauncherRun(const std::string& document = "c:\\docs\\letter.rtf") {
        drive.make_folder("c:\\home\\ann");
        command = document;
    }
    void settings(const std::string& bytes) { drive.write(kSettings, bytes); }
    void run() {
        launcher::Form1 form(drive.runtime("c:\\program", command), ui, api);
        tk::run(form);
        ended = form.ended();
    }
    const std::vector<std::string>& started() const { return drive.starter.started; }

    std::string command;
    bool ended = false;
};

}  // namespace
