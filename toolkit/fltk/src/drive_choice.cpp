#include "drive_choice.h"

#include <FL/Fl_Menu_Item.H>

namespace tk::fltk {

bool DriveChoice::opens_list(int key, int state) {
    const int modifiers = state & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    return (key == FL_F + 4 && modifiers == 0) || (key == FL_Down && modifiers == FL_ALT);
}

int DriveChoice::handle(int event) {
    if (event == FL_KEYBOARD && opens_list(Fl::event_key(), Fl::event_state())) {
        const Fl_Menu_Item* chosen = menu()->pulldown(x(), y(), w(), h(), mvalue(), this);
        if (chosen != nullptr && !chosen->submenu()) picked(chosen);
        redraw();
        return 1;
    }
    return Routed<Fl_Choice>::handle(event);
}

}  // namespace tk::fltk
