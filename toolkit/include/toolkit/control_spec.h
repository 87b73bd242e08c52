#pragma once
// One row of a window table: a control's stored settings. Tables are
// written with designated initialisers in this field order.
#include <optional>
#include <string>

#include "toolkit/types.h"

namespace tk {

struct ControlSpec {
    std::string name;
    Kind kind = Kind::Button;
    std::string caption;                 // caption, or a text box's text
    double left = 0, top = 0, width = 0, height = 0;  // twips, relative to the client area
    int tab_index = -1;                  // -1: never takes the focus
    std::optional<Font> font;            // none: the window's font
    std::optional<Color> back;           // none: the platform's default
    std::optional<Color> fore;
    bool enabled = true;
    bool visible = true;
    bool transparent = false;            // labels: the picture behind shows through
    bool border = false;                 // fixed single border
    Align align = Align::Left;
    bool autosize = false;               // labels: size to the text
    bool sorted = false;                 // list boxes
    bool multiline = false;              // text boxes
    bool vscroll = false;                // text boxes
    bool stretch = false;                // images: stretch the picture to the control
    std::optional<Picture> picture;
    std::string pattern = "*.*";         // file lists
    int interval = 0;                    // timers, ms; 0 does not tick
};

// The window's own settings.
struct FormSpec {
    std::string caption;
    double left = 0, top = 0, width = 0, height = 0;  // client area on the screen, twips
    BorderStyle border = BorderStyle::FixedSingle;
    bool control_box = true;             // system menu and close box
    bool min_button = false;
    bool max_button = false;
    bool key_preview = false;
    std::optional<Font> font;            // none: MS Sans Serif 8.25
    std::optional<Color> back;
    std::optional<Picture> picture;      // drawn at its own size from the top left
    std::string app_title;               // the application title
};

}  // namespace tk
