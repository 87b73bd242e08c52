#pragma once
// A widget whose key presses go to the form model through its window. A
// text keeps the keys that move inside it; lists leave them to the model,
// which owns their highlight.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "keys.h"

namespace tk::fltk {

template <class Widget, bool KeepsNavigation = false>
class Routed : public Widget {
public:
    using Widget::Widget;

    int handle(int event) override {
        const bool kept = KeepsNavigation && is_navigation_key(Fl::event_key());
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && !kept)
            return this->window() ? this->window()->handle(event) : 0;
        return Widget::handle(event);
    }
};

}  // namespace tk::fltk
