/*
 * Gathers from a form what its first paint needs, then gets it ready. first_paint_of walks the
 * visible, non-timer controls that overlap the client area. It collects each image control's
 * picture at the control's pixel size and every other control's texts with its font, then adds the
 * form picture unless a stretched JPEG covers the whole client area. decode_pictures fills the
 * cache, send_pictures draws each decoded picture once, and load_fonts measures each text.
 */
#include "first_paint.h"

#include <fontconfig/fontconfig.h>

#include <FL/fl_draw.H>
#include <FL/x.H>

#include "list_tabs.h"
#include "widgets.h"

namespace tk::fltk {

namespace {

// Strict comparisons, so rectangles that only touch do not overlap: a at x 0, w 10 and b at x 10
// give 10 < 10, false.
bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Edges may coincide: a rectangle covers itself.
bool covers(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x && a.y <= b.y && a.x + a.w >= b.x + b.w && a.y + a.h >= b.y + b.h;
}

// A stretched JPEG draws every pixel of its control, so the form picture
// under it is never drawn (as the window draws it).
bool hides(const Control& c, const PixelRect& area) {
    return c.kind() == Kind::Image && c.spec().stretch && c.picture() &&
           c.picture()->format == Picture::Format::Jpeg &&
           covers(to_pixels(c.left(), c.top(), c.width(), c.height()), area);
}

}  // namespace

FirstPaint first_paint_of(const Form& form) {
    FirstPaint paint;
    const PixelRect client = to_pixels(0, 0, form.spec().width, form.spec().height);
    bool form_picture_hidden = false;
    for (const auto& owned : form.controls()) {
        const Control& c = *owned;
        // Timers and hidden controls draw nothing, so they need no fonts or pictures.
        if (c.kind() == Kind::Timer || !c.visible()) continue;
        const PixelRect r = to_pixels(c.left(), c.top(), c.width(), c.height());
        if (!overlaps(r, client)) continue;
        // Tested against the whole client area, so one control alone must cover it before the form
        // picture is left out.
        if (hides(c, client)) form_picture_hidden = true;
        if (c.kind() == Kind::Image) {
            // An image control without a picture adds nothing.
            if (c.picture()) paint.pictures.push_back({*c.picture(), r.w, r.h, c.spec().stretch});
            continue;
        }
        // Only the glyphs matter, so the caption and all items are measured as one string.
        std::string text = c.caption();
        for (const auto& item : c.items()) text += item;
        // Rows of lists come later; their font measures these.
        if (c.kind() != Kind::Button && c.kind() != Kind::Label) text += kLatinLetters;
        paint.texts.push_back({to_fltk_font(c.font()), std::move(text)});
    }
    // The form picture is drawn unstretched from the top left, at the client area's size.
    if (form.spec().picture && !form_picture_hidden)
        paint.pictures.push_back({*form.spec().picture, client.w, client.h, false});
    return paint;
}

namespace {

// May be null when the picture cannot be decoded; send_pictures skips it then.
Fl_Image* decoded(const FirstPaint::Drawn& drawn, PictureCache& cache) {
    PictureImage& image = cache.get(drawn.picture);
    return drawn.stretch ? image.stretched(drawn.w, drawn.h) : image.top_left(drawn.w, drawn.h);
}

}  // namespace

void decode_pictures(const FirstPaint& paint, PictureCache& cache) {
    for (const auto& drawn : paint.pictures) decoded(drawn, cache);
}

void send_pictures(const FirstPaint& paint, PictureCache& cache) {
    for (const auto& drawn : paint.pictures) {
        Fl_Image* image = decoded(drawn, cache);
        if (image == nullptr) continue;
        // An image keeps what it sent when it is first drawn; where it is
        // drawn here does not matter.
        Fl_Offscreen scratch = fl_create_offscreen(1, 1);
        fl_begin_offscreen(scratch);
        image->draw(0, 0);
        fl_end_offscreen();
        fl_delete_offscreen(scratch);
    }
}

void load_font_configuration() { FcInit(); }

void load_fonts(const FirstPaint& paint) {
    for (const auto& text : paint.texts) {
        fl_font(text.font.face, text.font.size);
        // Measuring the text opens the font and loads the glyphs of these characters.
        fl_width(text.text.data(), static_cast<int>(text.text.size()));
    }
}

}  // namespace tk::fltk
