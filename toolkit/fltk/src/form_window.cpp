#include "form_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace tk::fltk {

FormWindow::FormWindow(int x, int y, int w, int h, KeySink keys, std::function<void()> focus_in)
    : Fl_Double_Window(x, y, w, h), keys_(std::move(keys)), focus_in_(std::move(focus_in)) {}

void FormWindow::draw() {
    fl_color(back_);
    fl_rectf(0, 0, w(), h());
    if (picture_) {
        fl_push_clip(0, 0, w(), h());
        picture_->draw(0, 0);
        fl_pop_clip();
    }
    draw_children();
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
        case FL_FOCUS: {
            const int taken = Fl_Double_Window::handle(event);
            focus_in_();
            return taken;
        }
        default: return Fl_Double_Window::handle(event);
    }
}

}  // namespace tk::fltk
