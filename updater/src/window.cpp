// The updater's window: no title bar, the cloud picture behind everything,
// and the run's working controls placed outside the client area.
#include "toolkit/builtin_pictures.h"
#include "updater/form1.h"

namespace updater {

namespace {

// Fore colours of the labels: dark grey for Label1, light grey for Label4 and Label3, dark red for
// Label5, pale peach for Label7.
constexpr tk::Color kDarkGrey{64, 64, 64};
constexpr tk::Color kLightGrey{224, 224, 224};
constexpr tk::Color kDarkRed{192, 0, 0};
constexpr tk::Color kPalePeach{255, 224, 192};

// kArial is the window's font; Label2, Label6, the timers and Image1 name no font of their own.
const tk::Font kArial{.name = "Arial", .size = 8.25, .bold = false};
const tk::Font kArialBold{.name = "Arial", .size = 8.25, .bold = true};
const tk::Font kComicBold{.name = "Comic Sans MS", .size = 8.25, .bold = true};
const tk::Font kComicLargeBold{.name = "Comic Sans MS", .size = 9.75, .bold = true};
const tk::Font kSansSerif{.name = "MS Sans Serif", .size = 8.25, .bold = false};
const tk::Font kSansSerifBold{.name = "MS Sans Serif", .size = 8.25, .bold = true};

}  // namespace

// Returns the form's description by value; its 7470 by 3615 extent is what the working controls
// are placed beyond.
tk::FormSpec window() {
    // With no caption, control box, minimise or maximise button, nothing on the form gives the
    // user a way to close it; the run's buttons and end() are the ways out.
    return {
        .caption = "",
        .left = 5460, .top = 4500, .width = 7470, .height = 3615,
        .border = tk::BorderStyle::FixedDialog,
        .control_box = false,
        .min_button = false,
        .max_button = false,
        .key_preview = false,
        .font = kArial,
        .app_title = kAppTitle,
    };
}

// Returns every control's description; the tab_index values 0 to 12 are each used once, so
// Command2, which lies off the window, is first in tab order, and the timers and Image1 take none.
std::vector<tk::ControlSpec> controls() {
    using tk::Kind;
    // Command4 and Label7 start hidden; ResetRun hides Command4 again at each run and a failed
    // manifest download shows it, while the tests see Label7 shown at a run's end. Label4, Label3,
    // Label5 and Label7 are also placed beyond the window's extent here, though Label5 is read
    // back as visible. Both timers start with interval 0; the tests find Timer2 at 1000 once an
    // all-current run starts its countdown.
    return {
        {.name = "Command4", .kind = Kind::Button, .caption = "Try Internet Update Again",
         .left = 2475, .top = 1980, .width = 2535, .height = 375, .tab_index = 11, .font = kArialBold,
         .visible = false},
        {.name = "Command1", .kind = Kind::Button, .caption = "CANCEL",
         .left = 210, .top = 2520, .width = 6840, .height = 375, .tab_index = 9, .font = kSansSerif},
        {.name = "List1", .kind = Kind::ListBox,
         .left = 420, .top = 525, .width = 5580, .height = 1815, .tab_index = 8, .font = kSansSerif},
        // Outside the client area: refreshed by the run.
        {.name = "Dir1", .kind = Kind::FolderList,
         .left = 9870, .top = 4110, .width = 3615, .height = 930, .tab_index = 4, .font = kSansSerifBold},
        // Outside the client area: holds the manifest's text.
        {.name = "Text1", .kind = Kind::TextBox, .caption = "Text1",
         .left = 9870, .top = 5310, .width = 3375, .height = 1095, .tab_index = 2, .font = kSansSerifBold,
         .multiline = true, .vscroll = true},
        // Outside the client area: the update run, pressed from code.
        {.name = "Command2", .kind = Kind::Button, .caption = "Try Again",
         .left = 2040, .top = 6165, .width = 1215, .height = 375, .tab_index = 0, .font = kComicBold},
        {.name = "Label1", .kind = Kind::Label, .caption = "Label1",
         .left = 420, .top = 120, .width = 540, .height = 210, .tab_index = 1, .font = kArialBold,
         .fore = kDarkGrey, .transparent = true, .autosize = true},
        {.name = "Label4", .kind = Kind::Label, .caption = "Label4",
         .left = 5715, .top = 6165, .width = 615, .height = 285, .tab_index = 3, .font = kComicLargeBold,
         .fore = kLightGrey, .transparent = true, .autosize = true},
        {.name = "Label3", .kind = Kind::Label, .caption = "Comparing internet files to files in this directory --->",
         .left = 5880, .top = 6960, .width = 4455, .height = 240, .tab_index = 5, .font = kComicBold,
         .fore = kLightGrey, .transparent = true, .autosize = true},
        {.name = "Label5", .kind = Kind::Label, .caption = "Label5",
         .left = 9750, .top = 2910, .width = 675, .height = 345, .tab_index = 6, .font = kComicLargeBold,
         .fore = kDarkRed, .border = true, .autosize = true},
        {.name = "Label7", .kind = Kind::Label, .caption = "Check Again",
         .left = 3840, .top = 6165, .width = 915, .height = 195, .tab_index = 7, .font = kSansSerif,
         .fore = kPalePeach, .visible = false, .transparent = true, .autosize = true},
        {.name = "Label2", .kind = Kind::Label, .caption = "Click here to reinstall the Hollowmere",
         .left = 3870, .top = 3285, .width = 3435, .height = 195, .tab_index = 10, .transparent = true},
        {.name = "Label6", .kind = Kind::Label, .caption = "Help",
         .left = 405, .top = 3240, .width = 315, .height = 210, .tab_index = 12, .transparent = true,
         .autosize = true},
        {.name = "Timer2", .kind = Kind::Timer, .left = 6525, .top = 1485, .interval = 0},
        {.name = "Timer1", .kind = Kind::Timer, .left = 9870, .top = 3510, .interval = 0},
        // Placed anew at Load to cover the whole client area.
        {.name = "Image1", .kind = Kind::Image,
         .left = 0, .top = 0, .width = 2670, .height = 2400, .stretch = true, .picture = tk::cloud_picture()},
    };
}

}  // namespace updater
