// The selector's window: its settings and its twenty controls, front to back.
#include "selector/form1.h"
#include "toolkit/builtin_pictures.h"

namespace selector {

namespace {

// RGB triples. kTan backs the heading Label4 and the frame Label2 behind the product buttons.
// kTeal backs Label3 behind Command9, Command8 and Command7. kPalePeach backs the hidden report
// Label1, and kBlack is Label6's text colour.
constexpr tk::Color kTan{226, 196, 160};
constexpr tk::Color kTeal{0, 128, 128};
constexpr tk::Color kPalePeach{255, 224, 192};
constexpr tk::Color kBlack{0, 0, 0};

// kArialBold is for Command10, whose caption the scan may replace with a full program path.
// kArialLargeBold is for Label5, kCourierNew for the hidden List1, and kSansSerifBold for the
// heading Label4.
const tk::Font kArialBold{.name = "Arial", .size = 8.25, .bold = true};
const tk::Font kArialLargeBold{.name = "Arial", .size = 9.75, .bold = true};
const tk::Font kCourierNew{.name = "Courier New", .size = 8.25, .bold = false};
const tk::Font kSansSerifBold{.name = "MS Sans Serif", .size = 8.25, .bold = true};

}  // namespace

// Positions and sizes use the same units as the control specs below. The window is 4260 high, so
// Command1, Command2, List1 and Label1, placed from 6210 down, lie out of view. The fixed dialog
// border has no minimise or maximise button, so the window can't be enlarged to show them.
tk::FormSpec window() {
    return {
        .caption = "Hollowmere - Printing and Viewing - Select a word processor",
        .left = 6690, .top = 3150, .width = 8565, .height = 4260,
        .border = tk::BorderStyle::FixedDialog,
        .control_box = true,
        .min_button = false,
        .max_button = false,
        .picture = tk::sunset_picture(),
        .app_title = kAppTitle,
    };
}

// The list runs front to back. Image1 comes last and is stretched to 9225 by 4575 from -90, so it
// lies behind everything and covers the whole window. The frames Label2 and Label3 come after the
// buttons they surround, so they sit behind them. Tab order follows tab_index, not list position:
// the hidden Command1, List1 and Command2 hold 0 to 2, so the keyboard can reach the hidden probe
// button.
std::vector<tk::ControlSpec> controls() {
    using tk::Kind;
    // Command10's caption starts as "Unavailable", the exact text its click handler refuses; the
    // scan overwrites it only with a non-blank .doc program. Command9, captioned "Clear
    // Preferences", saves the default RTF program rather than clearing the settings file.
    return {
        {.name = "Command13", .kind = Kind::Button, .caption = "Click here to use Wordpad   (Windows 10 only)",
         .left = 1140, .top = 2670, .width = 4000, .height = 315, .tab_index = 17},
        {.name = "Command10", .kind = Kind::Button, .caption = "Unavailable",
         .left = 1080, .top = 3780, .width = 6795, .height = 315, .tab_index = 15, .font = kArialBold},
        {.name = "Command5", .kind = Kind::Button, .caption = "Click here to use OpenOffice",
         .left = 1140, .top = 1980, .width = 4000, .height = 315, .tab_index = 14},
        {.name = "Command11", .kind = Kind::Button, .caption = "Click here to use LibreOffice",
         .left = 1140, .top = 1530, .width = 4000, .height = 315, .tab_index = 12},
        {.name = "Command9", .kind = Kind::Button, .caption = "Clear Preferences",
         .left = 5910, .top = 615, .width = 1815, .height = 315, .tab_index = 11},
        {.name = "Command8", .kind = Kind::Button, .caption = "Help!",
         .left = 5910, .top = 990, .width = 1815, .height = 390, .tab_index = 9},
        {.name = "Command7", .kind = Kind::Button, .caption = "E&xit",
         .left = 5910, .top = 1440, .width = 1815, .height = 540, .tab_index = 7},
        // Below the client area: never seen, does nothing.
        {.name = "Command6", .kind = Kind::Button, .caption = "Click here to use a different word processor",
         .left = 2520, .top = 8010, .width = 4000, .height = 315, .tab_index = 6},
        {.name = "Command4", .kind = Kind::Button, .caption = "Click here to use WordPerfect",
         .left = 1140, .top = 1080, .width = 4000, .height = 315, .tab_index = 5},
        {.name = "Command3", .kind = Kind::Button, .caption = "Click here to use Microsoft Word",
         .left = 1140, .top = 630, .width = 4000, .height = 315, .tab_index = 4},
        // Below the client area: the probe, pressed from code by the scan.
        {.name = "Command2", .kind = Kind::Button, .caption = "Command2",
         .left = 5565, .top = 8565, .width = 1140, .height = 465, .tab_index = 2},
        // Below the client area: the scan's rows, as text.
        {.name = "List1", .kind = Kind::ListBox,
         .left = 2415, .top = 8490, .width = 2040, .height = 690, .tab_index = 1, .font = kCourierNew,
         .sorted = true},
        // Below the client area: the scan, pressed from code at start-up.
        {.name = "Command1", .kind = Kind::Button, .caption = "Command1",
         .left = 4515, .top = 8565, .width = 1065, .height = 465, .tab_index = 0},
        {.name = "Label5", .kind = Kind::Label, .caption = "Using the cloud?  Can't find your printer?",
         .left = 1080, .top = 3420, .width = 4095, .height = 255, .tab_index = 18, .font = kArialLargeBold,
         .transparent = true},
        {.name = "Label6", .kind = Kind::Label, .caption = "Try this command line (if available).",
         .left = 5400, .top = 3420, .width = 2715, .height = 255, .tab_index = 16, .fore = kBlack,
         .transparent = true},
        {.name = "Label4", .kind = Kind::Label, .caption = "Pick a word processor below...",
         .left = 1005, .top = 225, .width = 4290, .height = 285, .tab_index = 13, .font = kSansSerifBold,
         .back = kTan, .border = true, .align = tk::Align::Center},
        {.name = "Label3", .kind = Kind::Label,
         .left = 5835, .top = 540, .width = 1965, .height = 1515, .tab_index = 10, .back = kTeal, .border = true},
        {.name = "Label2", .kind = Kind::Label,
         .left = 1005, .top = 495, .width = 4290, .height = 2640, .tab_index = 8, .back = kTan, .border = true},
        // Below the client area: the scan's report, as text.
        {.name = "Label1", .kind = Kind::Label, .caption = "Label1",
         .left = 90, .top = 6210, .width = 8790, .height = 1590, .tab_index = 3, .back = kPalePeach,
         .border = true},
        {.name = "Image1", .kind = Kind::Image,
         .left = -90, .top = 0, .width = 9225, .height = 4575, .stretch = true, .picture = tk::cloud_picture()},
    };
}

}  // namespace selector
