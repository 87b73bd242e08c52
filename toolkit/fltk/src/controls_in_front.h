#pragma once
// When only some controls of a window repaint, a control that repaints
// draws over whatever lies in front of it; those in front must repaint too.
#include <FL/Fl_Group.H>

namespace tk::fltk {

// Marks for a whole repaint every shown child that lies in front of a
// damaged child and overlaps it (children are kept back to front).
void damage_controls_in_front(Fl_Group& group);

}  // namespace tk::fltk
