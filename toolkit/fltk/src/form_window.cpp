#include "form_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "controls_in_front.h"
#include "image_widget.h"

namespace tk::fltk {

FormWindow::FormWindow(int x, int y, int w, int h, KeySink keys, std::function<void()> focus_in,
                       FocusSink focused_by_press)
    : Fl_Double_Window(x, y, w, h),
      keys_(std::move(keys)),
      focus_in_(std::move(focus_in)),
      focused_by_press_(std::move(focused_by_press)) {}

void FormWindow::draw() {
    // Only a whole repaint paints the back colour and the picture. When
    // just some controls changed (a list scrolled one row), they repaint
    // over what the back buffer holds: painting the back under them would
    // wipe the parts they do not repaint, such as a list's frame.
    if (damage() & ~FL_DAMAGE_CHILD) {
        fl_color(back_);
        fl_rectf(0, 0, w(), h());
        draw_picture();
    } else {
        damage_controls_in_front(*this);
    }
    draw_children();
}

void FormWindow::draw_picture() {
    if (picture_ == nullptr) return;
    const int shown_w = picture_->width() > 0 ? std::min(picture_->width(), w()) : w();
    const int shown_h = picture_->height() > 0 ? std::min(picture_->height(), h()) : h();
    for (int i = 0; i < children(); ++i) {
        auto* image = dynamic_cast<ImageWidget*>(child(i));
        if (image != nullptr && image->hides(0, 0, shown_w, shown_h)) return;
    }
    Fl_Image* shown = picture_->top_left(w(), h());
    if (shown == nullptr) return;
    fl_push_clip(0, 0, w(), h());
    shown->draw(0, 0);
    fl_pop_clip();
}

int FormWindow::handle(int event) {
    switch (event) {
        case FL_KEYBOARD:
        case FL_SHORTCUT: {
            // Every key belongs to the model; FLTK's own navigation never runs.
            const KeyAction action =
                translate_key(Fl::event_key(), Fl::event_state(), std::string_view(Fl::event_text(), Fl::event_length()));
            if (action.type != KeyAction::Type::Ignore) keys_(action);
            return 1;
        }
        case FL_PUSH: {
            // Whatever a press gave FLTK's focus to has the model's focus
            // too, so that keys act on the control the user clicked last.
            const int taken = Fl_Double_Window::handle(event);
            Fl_Widget* focus = Fl::focus();
            if (focus != nullptr && focus != this && contains(focus)) focused_by_press_(focus);
            return taken;
        }
        case FL_FOCUS: {
            const int taken = Fl_Double_Window::handle(event);
            focus_in_();
            return taken;
        }
        default: return Fl_Double_Window::handle(event);
    }
}

}  // namespace tk::fltk
