#pragma once
// A backend presents a form model: real windows, or a script for tests.
#include <string>

#include "toolkit/types.h"

namespace tk {

class Form;
class Control;

class Backend {
public:
    virtual ~Backend() = default;

    // The window appears (after Load); `run` handles events until the
    // program ends or the window is closed.
    virtual void show(Form& form) = 0;
    virtual void run(Form& form) = 0;

    // Modal; timers keep ticking while it is open. Returns at once when the
    // program ends while it is open.
    virtual Answer message_box(Form& form, const std::string& text, Buttons buttons,
                               const std::string& title) = 0;
    // The platform's own report of an untrapped error, OK only.
    virtual void error_box(Form& form, const std::string& title, const std::string& text) = 0;

    virtual void control_changed(Control& control, Property what) = 0;
    // One row of a list box, so that a change costs one row whatever the
    // list holds: a row added at `row` (a sorted list's place; the rows
    // from there on move down one), or the text of row `row` set. Every
    // other row is as it was. A change of all rows (cleared, a folder read
    // again) comes as control_changed(Property::Items).
    virtual void row_added(Control& list, int row) = 0;
    virtual void row_changed(Control& list, int row) = 0;
    virtual void form_changed(Form& form, Property what) = 0;
    virtual void timer_changed(Control& timer) = 0;
    virtual void pointer_changed(Form& form) = 0;
    virtual void focus_changed(Form& form) = 0;

    // Repaint now, without handling input.
    virtual void repaint(Form& form) = 0;
    virtual void repaint(Control& control) = 0;

    // The program has ended: close every window, stop the loop.
    virtual void ended(Form& form) = 0;

    // The screen's size in twips.
    virtual Size screen_twips() = 0;

    // Rows a list shows at once: how far Page Up and Page Down move. By
    // default an estimate from its height and font.
    virtual int list_rows_shown(const Control& list);
};

}  // namespace tk
