/*
 * Builds the copier's window. window_spec gives a fixed-size form with key preview on, and
 * control_table lists every control front to back. Each control's name is the string Form1 looks
 * up through control() and registers handlers on, so renaming an entry here also breaks form1.cpp.
 * The FROM side (Drive1, Dir1) is pink and the TO side (Drive2, Dir2) white. File1's pattern
 * limits the listed files to the client files that COPY copies.
 */
#include "window.h"

#include "copier/form1.h"
#include "toolkit/builtin_pictures.h"

namespace copier {

namespace {

// One font shared by both drive lists, both folder lists and File1.
const tk::Font kListFont{"MS Sans Serif", 8.25, false};
// Pink background that sets the FROM lists apart from the white TO lists.
const tk::Color kSourceBack{255, 192, 192};
const tk::Color kWhite{255, 255, 255};
// Panel colour shared by both buttons and every bordered label.
const tk::Color kPanelBack{255, 224, 192};
const tk::Color kBlack{0, 0, 0};
// Text colour of Label5, the instructions Form_Load fills in from CopyInstructions.
const tk::Color kDarkGreen{0, 64, 0};

}  // namespace

// key_preview must stay true: it lets Form_KeyPress see Esc before whichever control has the
// focus. The FixedSingle border and the missing min and max buttons keep the window at the size
// the control table is laid out for.
tk::FormSpec window_spec() {
    return {
        .caption = "Copy Client Files - 2020 Hollowmere",
        .left = 1080, .top = 1320, .width = 6660, .height = 6210,
        .border = tk::BorderStyle::FixedSingle,
        .control_box = true,
        .min_button = false,
        .max_button = false,
        .key_preview = true,
        .font = tk::Font{"Arial", 8.25, false},
        .back = tk::Color{224, 200, 173},
        .picture = tk::cloud_picture(),
        .app_title = kAppTitle,
    };
}

// Lists and buttons lie in front of the labels; Label5 shows its text over
// the Label4 panel; Image1 lies behind every label.
std::vector<tk::ControlSpec> control_table() {
    // Order is front to back. Label5 must come before Label4 so its transparent text shows over
    // that panel, and Image1 must stay last so it lies behind every label. Tab indices do not
    // follow this order: COPY is 8 and File1 is 11. File1's "*.hwm" pattern matches regardless of
    // case and leaves out hidden files, as the tests check with D.HWM and .hidden.hwm. Image1
    // starts as a small icon at the top right, and ShowFallbackPicture stretches it over the
    // window.
    return {
        {.name = "Drive1", .kind = tk::Kind::DriveList,
         .left = 585, .top = 1005, .width = 2565, .height = 315, .tab_index = 0,
         .font = kListFont, .back = kSourceBack},
        {.name = "Dir1", .kind = tk::Kind::FolderList,
         .left = 585, .top = 1380, .width = 2565, .height = 1605, .tab_index = 1,
         .font = kListFont, .back = kSourceBack},
        {.name = "Drive2", .kind = tk::Kind::DriveList,
         .left = 3360, .top = 1005, .width = 2715, .height = 315, .tab_index = 2,
         .font = kListFont, .back = kWhite},
        {.name = "Dir2", .kind = tk::Kind::FolderList,
         .left = 3360, .top = 1380, .width = 2715, .height = 1605, .tab_index = 3,
         .font = kListFont, .back = kWhite},
        {.name = "Command1", .kind = tk::Kind::Button, .caption = "COPY",
         .left = 3360, .top = 3555, .width = 1590, .height = 465, .tab_index = 8,
         .font = tk::Font{"MS Sans Serif", 12, true}, .back = kPanelBack},
        {.name = "Command2", .kind = tk::Kind::Button, .caption = "EXIT",
         .left = 5085, .top = 3555, .width = 915, .height = 465, .tab_index = 10,
         .font = tk::Font{"MS Sans Serif", 9.75, true}, .back = kPanelBack},
        {.name = "File1", .kind = tk::Kind::FileList,
         .left = 585, .top = 3030, .width = 2565, .height = 1425, .tab_index = 11,
         .font = kListFont, .pattern = "*.hwm"},
        {.name = "Label1", .kind = tk::Kind::Label, .caption = "Copy From",
         .left = 1200, .top = 720, .width = 1335, .height = 300, .tab_index = 4,
         .back = kPanelBack, .fore = kBlack, .border = true, .align = tk::Align::Center},
        {.name = "Label2", .kind = tk::Kind::Label, .caption = "Copy To",
         .left = 4200, .top = 720, .width = 1215, .height = 300, .tab_index = 5,
         .back = kPanelBack, .fore = kBlack, .border = true, .align = tk::Align::Center},
        {.name = "Label3", .kind = tk::Kind::Label, .caption = "COPY PREVIOUS YEAR CLIENT FILES",
         .left = 600, .top = 120, .width = 5490, .height = 315, .tab_index = 6,
         .font = tk::Font{"Arial", 11.25, true}, .back = kPanelBack, .border = true, .align = tk::Align::Center},
        {.name = "Label5", .kind = tk::Kind::Label,
         .left = 540, .top = 4740, .width = 5490, .height = 1275, .tab_index = 9,
         .back = kWhite, .fore = kDarkGreen, .transparent = true},
        {.name = "Label4", .kind = tk::Kind::Label,
         .left = 360, .top = 4620, .width = 5850, .height = 1470, .tab_index = 7,
         .back = kPanelBack, .border = true},
        {.name = "Image1", .kind = tk::Kind::Image,
         .left = 6180, .top = 0, .width = 480, .height = 480,
         .stretch = true, .picture = tk::icon_picture()},
    };
}

}  // namespace copier
