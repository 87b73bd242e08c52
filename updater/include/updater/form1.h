#pragma once
// The internet updater: waits for the main application to close, brings
// the program folder up to date from the update server's manifest, then
// starts the main application after a countdown or on request.
#include <string>
#include <vector>

#include "platform/win_api.h"
#include "toolkit/form.h"
#include "updater/update_server.h"

namespace updater {

inline constexpr const char* kAppTitle = "2020 Hollowmere Internet Updat";

tk::FormSpec window();
std::vector<tk::ControlSpec> controls();

class Form1 : public tk::Form {
public:
    Form1(rt::Runtime& runtime, tk::Backend& backend, plat::WinApi& api,
          UpdateServer server = UpdateServer::from_build_settings());

    // Form variables.
    int updatedone = 0;
    int looping = 0;

    // The update run's state, afresh at every run.
    std::string ap;
    int updatedcount = 0;
    int failedcount = 0;
    bool manifestfailed = false;
    std::string entryname;
    std::string entrysize;

    // The update server's addresses.
    const std::string filelisturl;
    const std::string updatebaseurl;
    const std::string setupurl;

private:
    // Window and timers.
    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();
    void Command1_Click();
    void Dir1_KeyPress(int& KeyAscii);
    void Label7_Click();
    void Command4_Click();

    // The update run.
    void Command2_Click();
    void UpdateRun();
    void WaitForMainApplication();
    void ResetRun();
    void DownloadManifest();
    void ReadEntries();
    void CompareSize();
    // `in_program_folder`: whether the entry's name stays in the program
    // folder; one that does not is counted as failed, never fetched.
    void UpdateFile(bool in_program_folder);
    bool DownloadFile(const std::string& sURL, const std::string& sLocalFile);
    void FixLineEnds();
    void EndOfRun();
    void AllCurrentReport();
    void ShowStartButton();
    [[noreturn]] void FailureReport(int error_number);

    // Reinstallation and help.
    void Label2_Click();
    void Label6_Click();

    std::string ProgramFolder() const;

    plat::WinApi& api_;
    int step_ = 0;                 // the stretch of the run in progress, for its trap
    bool run_in_progress_ = false;  // one update run at a time
    bool starting_ = false;         // the main application's start has begun
};

}  // namespace updater
