// The two labels that lead away from the update: reinstallation and help.
#include "texts.h"
#include "updater/form1.h"

namespace updater {

void Form1::Label2_Click() {
    try {
        if (msgbox(texts::kReinstallQuestion, tk::Buttons::YesNo, texts::kReinstallTitle) != tk::Answer::Yes) return;
        runtime().starter.shell(std::string(texts::kReinstallProgram) + " " + setupurl);
        end();
    } catch (const rt::Error&) {
        // A reinstallation that cannot start leaves the updater as it was.
    }
}

void Form1::Label6_Click() { msgbox(texts::kHelp, tk::Buttons::Ok, texts::kHelpTitle); }

}  // namespace updater
