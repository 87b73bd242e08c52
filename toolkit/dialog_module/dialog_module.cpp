// The launcher's message boxes, in a module of their own so that the
// launcher loads the window libraries only when it has something to say.
// C linkage: the launcher carries its own C++ run time.
#include <type_traits>

#include "message_box.h"
#include "toolkit/dialog_backend.h"

extern "C" __attribute__((visibility("default"))) int hwm_dialog_message_box(const char* text, int yes_no,
                                                                             const char* title) {
    try {
        tk::fltk::MessageRequest request{text ? text : "", title ? title : "",
                                         yes_no ? tk::Buttons::YesNo : tk::Buttons::Ok};
        tk::fltk::OpenBoxes open;
        switch (tk::fltk::run_message_box(request, open, [] { return false; })) {
            case tk::Answer::Yes: return 6;
            case tk::Answer::No: return 7;
            default: return 1;
        }
    } catch (...) {
        return 0;  // nothing may cross into the launcher
    }
}

// Checked at build time against the launcher's expectation.
static_assert(std::is_same_v<decltype(&hwm_dialog_message_box), tk::DialogMessageBoxFn>);
