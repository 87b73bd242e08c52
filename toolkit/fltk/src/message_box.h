#pragma once
// Our own modal message box: no icon, the exact title, the text in the
// dialog font with CR, LF and CR LF breaking lines, OK alone or Yes and No
// with No the default.
#include <functional>
#include <string>
#include <vector>

#include <FL/Fl_Window.H>

#include "toolkit/types.h"

namespace tk::fltk {

// The boxes open right now, so that the end of the program closes them.
class OpenBoxes {
public:
    void add(Fl_Window* box) { boxes_.push_back(box); }
    void remove(Fl_Window* box);
    void close_all();

private:
    std::vector<Fl_Window*> boxes_;
};

struct MessageRequest {
    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
};

// Shows the box and runs a nested loop (time-outs keep firing) until the
// user answers, the box is closed, or `stop` turns true; then the default
// answer (OK, or No).
Answer run_message_box(const MessageRequest& request, OpenBoxes& open, const std::function<bool()>& stop);

}  // namespace tk::fltk
