// The selector's start-up, its help box and its exit, and the wiring of
// every handler.
#include "selector/form1.h"

#include <cstdint>

#include "common/folder_routines.h"

namespace selector {

namespace {

// One tab-stop distance, in the list's dialog units: stops every 75.
constexpr std::int32_t kListTabStop = 75;

const std::string kHelpText =
    "If you are having viewing or printing troubles with a word processor try restarting your computer."
    "\r\r"
    "If your word processor is not displayed then Windows has lost its file associations. Possible remedies "
    "are  manually changing your Windows file associations (see your Windows Help) or reinstallation of your "
    "word processor."
    "\r\r"
    "If nothing seems to help, please contact us at 555-014-2960 for other solutions.";
const std::string kHelpTitle = "Help Selecting a Word Processor";

}  // namespace

Form1::Form1(rt::Runtime& runtime, tk::Backend& backend, plat::WinApi& api)
    : tk::Form(runtime, backend, selector::window(), selector::controls()), api_(api) {
    wire();
}

void Form1::wire() {
    using tk::Event;
    on_load([this] { Form_Load(); });
    on("Command1", Event::Click, [this] { Command1_Click(); });
    on("Command2", Event::Click, [this] { Command2_Click(); });
    on("Command3", Event::Click, [this] { Command3_Click(); });
    on("Command4", Event::Click, [this] { Command4_Click(); });
    on("Command5", Event::Click, [this] { Command5_Click(); });
    on("Command7", Event::Click, [this] { Command7_Click(); });
    on("Command8", Event::Click, [this] { Command8_Click(); });
    on("Command9", Event::Click, [this] { Command9_Click(); });
    on("Command10", Event::Click, [this] { Command10_Click(); });
    on("Command11", Event::Click, [this] { Command11_Click(); });
    on("Command13", Event::Click, [this] { Command13_Click(); });
}

void Form1::getprogrampaths() { common::getprogrampaths(api_, runtime(), userp); }

// No trap: an error here, also one escaping a scan, is the platform's to
// report, and the window is never shown.
void Form1::Form_Load() {
    control("Command3").set_enabled(false);
    control("Command4").set_enabled(false);
    control("Command11").set_enabled(false);
    control("Command5").set_enabled(false);

    getprogrampaths();

    const std::int32_t tab_stops[1] = {kListTabStop};
    tk::SendMessageA(control("List1"), tk::kLbSetTabStops, 0, nullptr);  // back to the default stops
    tk::SendMessageA(control("List1"), tk::kLbSetTabStops, 1, &tab_stops[0]);
    control("List1").refresh();

    control("Command1").set_caption("Get Associations");
    press("Command1");
    // The second scan starts from what the first one left behind.
    press("Command1");
}

void Form1::Command8_Click() { msgbox(kHelpText, tk::Buttons::Ok, kHelpTitle); }

void Form1::Command7_Click() { end(); }

}  // namespace selector
