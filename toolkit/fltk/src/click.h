#pragma once
// Labels and images take clicks as buttons do: pressed, then released over
// the widget.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

namespace tk::fltk {

// True when `event` was a press or a release, which is then handled; a
// release over the widget runs its callback.
inline bool handle_click(Fl_Widget& widget, int event) {
    switch (event) {
        case FL_PUSH: return true;
        case FL_RELEASE:
            if (Fl::event_inside(&widget)) widget.do_callback();
            return true;
        default: return false;
    }
}

}  // namespace tk::fltk
