// The second half of the update run: the size comparison of each entry,
// the fetch of a file that differs, and the run's end.
#include <cstdint>
#include <limits>

#include "steps.h"
#include "texts.h"
#include "updater/entry_checks.h"
#include "updater/form1.h"

namespace updater {

namespace {

constexpr int kCountdownTickMs = 1000;
// List rows are numbered with 16-bit signed whole numbers.
constexpr int kLargestRow = std::numeric_limits<std::int16_t>::max();

std::string summary(int updatedcount, int failedcount) {
    std::string text = " " + std::to_string(updatedcount) + " file";
    if (updatedcount > 1) text += "s";
    text += " updated ";
    if (failedcount > 0) text += "\r\n" + std::to_string(failedcount) + " file(s) failed to update";
    return text;
}

}  // namespace

void Form1::CompareSize() {
    step_ = steps::kCompare;
    bool differs = true;
    const bool in_program_folder = stays_in_program_folder(entryname);
    if (in_program_folder) {
        try {
            const std::int64_t length = runtime().fs.file_len(ap + entryname);
            differs = !size_matches(entrysize, length);
        } catch (const rt::Error&) {
            // Missing, unreadable or not a valid path: fetch it.
        }
    }
    // A name that would leave the program folder goes to UpdateFile too,
    // which counts it as failed without fetching anything.
    if (differs) UpdateFile(in_program_folder);
}

void Form1::UpdateFile(bool in_program_folder) {
    step_ = steps::kUpdateFile;
    tk::Control& list = control("List1");
    list.set_visible(true);
    list.add_item("");
    if (updatedcount >= kLargestRow) rt::raise(rt::kOverflow);
    updatedcount = updatedcount + 1;
    const std::string address = updatebaseurl + entryname;
    const std::string local = ap + entryname;
    list.set_list(updatedcount, entryname + texts::kUpdating);
    list.refresh();
    bool fetched = false;
    if (in_program_folder) {
        api_.DeleteUrlCacheEntryA(address.c_str());
        fetched = DownloadFile(address, local);
    }
    if (fetched) {
        list.set_list(updatedcount, entryname + texts::kUpdated);
        list.refresh();
    } else {
        control("Label1").set_caption(texts::kFailureToConnect);
        list.set_list(updatedcount, entryname + texts::kNotUpdated);
        failedcount = failedcount + 1;
        list.refresh();
    }
}

void Form1::EndOfRun() {
    step_ = steps::kNextLine;
    runtime().files.close_all();
    control("Label5").set_visible(true);
    if (updatedcount == 0 && !manifestfailed) {
        control("List1").set_visible(false);
        AllCurrentReport();
        return;
    }
    if (updatedcount > 0) control("Label5").set_caption(summary(updatedcount, failedcount));
    control("Dir1").refresh();
    ShowStartButton();
    if (failedcount > 0) msgbox(texts::kWarning, tk::Buttons::Ok, texts::kWarningTitle);
}

void Form1::AllCurrentReport() {
    step_ = steps::kAllCurrent;
    tk::Control& status = control("Label1");
    status.set_caption(status.caption() + texts::kAllCurrent);
    control("Timer2").set_interval(kCountdownTickMs);
    ShowStartButton();
}

// The button that starts the main application, and its note.
void Form1::ShowStartButton() {
    tk::Control& start = control("Command1");
    start.set_caption(texts::kStartCaption);
    start.set_visible(true);
    control("Label7").set_visible(true);
}

}  // namespace updater
