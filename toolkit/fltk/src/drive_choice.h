#pragma once
// The field of a drive list: the chosen drive on the list's own back colour,
// with the button that opens the list at its right. Up and Down go to the
// model, which chooses the neighbouring drive at once; Alt+Down and F4 open
// the list, as a click does.
#include <FL/Fl_Choice.H>

#include "routed.h"

namespace tk::fltk {

class DriveChoice : public Routed<Fl_Choice> {
public:
    using Routed<Fl_Choice>::Routed;
    int handle(int event) override;

protected:
    // FLTK's own choice paints its field in the text background colour
    // whatever the widget's colour is.
    void draw() override;

private:
    static bool opens_list(int key, int state);
};

}  // namespace tk::fltk
