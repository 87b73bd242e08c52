// The seven buttons that save the choice in the settings file.
#include "blanks.h"
#include "common/folder_routines.h"
#include "selector/form1.h"

namespace selector {

namespace {

constexpr const char* kUnavailable = "Unavailable";

std::string will_now_use(const std::string& product) {
    return "The Hollowmere will now use " + product + " for viewing and printing.";
}

}  // namespace

void Form1::Command3_Click() { SaveProductChoice(ww1, will_now_use("Microsoft Word")); }
void Form1::Command4_Click() { SaveProductChoice(wp1, will_now_use("WordPerfect")); }
void Form1::Command11_Click() { SaveProductChoice(lo1, will_now_use("LibreOffice")); }
void Form1::Command5_Click() { SaveProductChoice(oo1, will_now_use("OpenOffice")); }
void Form1::Command13_Click() { SaveProductChoice(wr1, will_now_use("WordPad (works on Windows 10 only)")); }

// An empty value is saved as it stands: the launcher reads it as no choice.
void Form1::SaveProductChoice(const std::string& value, const std::string& confirmation) {
    try {
        common::SaveWordProcessorChoice(runtime(), userp, value);
        msgbox(confirmation);
        end();
    } catch (const rt::Error&) {
        ShowSaveError();
    }
}

void Form1::Command10_Click() {
    try {
        const std::string caption = control("Command10").caption();
        if (IsBlank(caption) || caption == kUnavailable) {
            msgbox("Sorry, nothing available.  If on the cloud, try using your cloud software such as Synch or "
                   "Office365 Quick Repair to re-establish local file associations.");
            return;
        }
        common::SaveWordProcessorChoice(runtime(), userp, caption);
        msgbox(will_now_use(caption));
        end();
    } catch (const rt::Error&) {
        ShowSaveError();
    }
}

// No trap: a failed save here is the platform's to report.
void Form1::Command9_Click() {
    if (IsBlank(dp)) {
        msgbox("You have no word processor that has a file association with RTF files.");
        return;
    }
    common::SaveWordProcessorChoice(runtime(), userp, dp);
    msgbox("The default Windows printer handling Rich Text Files (RTF) will now be used.\r\r" + dp);
}

// The window stays open; the user may try again.
void Form1::ShowSaveError() {
    msgbox("Unable to save settings for this word processor.  If this error continues, please delete the file " +
           userp + common::kSettingsFileName + " and retry.");
}

}  // namespace selector
