#pragma once
// A widget whose key presses go to the form model through its window;
// only the keys that move inside a list or text stay with the widget.
#include <FL/Fl.H>

#include "keys.h"

namespace tk::fltk {

template <class Widget>
class Routed : public Widget {
public:
    using Widget::Widget;

    int handle(int event) override {
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && !is_navigation_key(Fl::event_key()))
            return this->window() ? this->window()->handle(event) : 0;
        return Widget::handle(event);
    }
};

}  // namespace tk::fltk
