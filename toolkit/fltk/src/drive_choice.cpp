/*
 * A drive picker drawn as a drop-down. F4 alone or Alt+Down opens its menu from the keyboard;
 * every other event goes to the routed Fl_Choice handling. draw() paints a sunken box, a raised
 * button with a down arrow at the right, and the chosen label clipped to the space left of the
 * button.
 */
#include "drive_choice.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace tk::fltk {

bool DriveChoice::opens_list(int key, int state) {
    // Only these four modifiers count, so a lock key in the state does not stop the list from
    // opening.
    const int modifiers = state & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    return (key == FL_F + 4 && modifiers == 0) || (key == FL_Down && modifiers == FL_ALT);
}

int DriveChoice::handle(int event) {
    if (event == FL_KEYBOARD && opens_list(Fl::event_key(), Fl::event_state())) {
        const Fl_Menu_Item* chosen = menu()->pulldown(x(), y(), w(), h(), mvalue(), this);
        // A dismissed menu returns null and picks nothing; a submenu entry is not a choice.
        if (chosen != nullptr && !chosen->submenu()) picked(chosen);
        redraw();
        return 1;
    }
    return Routed<Fl_Choice>::handle(event);
}

void DriveChoice::draw() {
    const int dx = Fl::box_dx(FL_DOWN_BOX);
    const int dy = Fl::box_dy(FL_DOWN_BOX);
    const int inner_h = h() - 2 * dy;
    // The button is as wide as the box is high inside, but no wider than 20: h 24 with dy 2 gives
    // 20.
    const int button_w = std::min(inner_h, 20);
    const int button_x = x() + w() - button_w - dx;

    draw_box(FL_DOWN_BOX, color());
    draw_box(FL_UP_BOX, button_x, y() + dy, button_w, inner_h, FL_BACKGROUND_COLOR);
    // The button's arrow, pointing down.
    const int half = std::max((button_w - 4) / 3, 1);
    // With button_w 20, half is 5, so the arrow is 10 wide and 5 tall, set 4 in from the button's
    // left and 7 down inside the box.
    const int arrow_x = button_x + (button_w - 2 * half - 1) / 2;
    const int arrow_y = y() + dy + (inner_h - half - 1) / 2;
    fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    fl_polygon(arrow_x, arrow_y, arrow_x + half, arrow_y + half, arrow_x + 2 * half, arrow_y);

    if (const Fl_Menu_Item* chosen = mvalue()) {
        const int text_x = x() + dx + 2;
        fl_push_clip(text_x, y() + dy, button_x - text_x, inner_h);
        fl_font(textfont(), textsize());
        fl_color(active_r() ? textcolor() : fl_inactive(textcolor()));
        fl_draw(chosen->label(), text_x, y() + dy, button_x - text_x, inner_h, FL_ALIGN_LEFT, nullptr, 0);
        fl_pop_clip();
    }
    // A focus box is drawn only while this widget holds the keyboard focus.
    if (Fl::focus() == this) draw_focus();
}

}  // namespace tk::fltk
