#include "text_box.h"

#include <FL/Fl_Window.H>

#include "text_lines.h"

namespace tk::fltk {

TextBox::TextBox(int x, int y, int w, int h, const std::string& text)
    : Routed<Fl_Text_Display, true>(x, y, w, h), text_(text) {
    buffer(owned_buffer.get());
}

void TextBox::text_changed() {
    stale_ = true;
    redraw();
}

// A box placed outside its window (a program's hidden text store) is never
// seen, so its text, which may be large, is never copied into the display
// nor laid out.
void TextBox::draw() {
    if (outside_window()) return;
    if (stale_) {
        owned_buffer->text(with_line_feeds(text_).c_str());
        stale_ = false;
    }
    Routed<Fl_Text_Display, true>::draw();
}

bool TextBox::outside_window() const {
    const Fl_Window* shown_in = window();
    if (shown_in == nullptr) return true;
    return x() >= shown_in->w() || y() >= shown_in->h() || x() + w() <= 0 || y() + h() <= 0;
}

}  // namespace tk::fltk
