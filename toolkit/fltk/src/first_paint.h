#pragma once
// What a window's first paint needs that is slow to get: its fonts with the
// glyphs of its texts, and its pictures decoded at the sizes they are drawn
// at. Read from the form before Load runs and got ready on second threads
// while Load works, so the window draws its finished look at once when it
// is mapped. Nothing of it is kept beyond the process.
#include <string>
#include <vector>

#include "fonts.h"
#include "picture_images.h"
#include "toolkit/form.h"

namespace tk::fltk {

struct FirstPaint {
    struct Text {
        FltkFont font;
        std::string text;
    };
    struct Drawn {
        Picture picture;
        int w = 0, h = 0;
        bool stretch = false;
    };
    std::vector<Text> texts;
    std::vector<Drawn> pictures;
};

// What the form's visible controls in its client area and its own picture
// draw, as its table sets them (Load may still change some of it).
FirstPaint first_paint_of(const Form& form);

// Decodes every picture at its size into `cache`; needs no display.
void decode_pictures(const FirstPaint& paint, PictureCache& cache);

// Hands every decoded picture to the X server, where the window's paint
// then only copies it; needs the display.
void send_pictures(const FirstPaint& paint, PictureCache& cache);

// Reads the font configuration and its caches; needs no display.
void load_font_configuration();

// Opens every font and loads the glyphs of its texts; needs the display.
void load_fonts(const FirstPaint& paint);

}  // namespace tk::fltk
