#pragma once
// The window tables' fonts mapped to installed ones.
#include <string_view>

#include <FL/Enumerations.H>

#include "toolkit/types.h"

namespace tk::fltk {

struct FltkFont {
    Fl_Font face = FL_HELVETICA;
    Fl_Fontsize size = 11;
};

// MS Sans Serif and Arial: the sans face; Courier New: the fixed face;
// Comic Sans MS: an installed comic-like face when there is one.
FltkFont to_fltk_font(const Font& font);

// The dialog font of message boxes (MS Sans Serif 8.25 pt).
FltkFont dialog_font();

// The width of `s` in pixels in the font last set with fl_font().
double text_width(std::string_view s);

}  // namespace tk::fltk
