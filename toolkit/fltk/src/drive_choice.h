#pragma once
// A drive list's closed field: the chosen drive on the list's own back
// colour, with the button that opens the list at its right.
#include <FL/Fl_Choice.H>

namespace tk::fltk {

class DriveChoice : public Fl_Choice {
public:
    using Fl_Choice::Fl_Choice;

protected:
    // FLTK's own choice paints its field in the text background colour
    // whatever the widget's colour is.
    void draw() override;
};

}  // namespace tk::fltk
