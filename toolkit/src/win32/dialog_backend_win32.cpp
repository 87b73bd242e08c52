// Windows: the platform's own message box; nothing to load.
#include <windows.h>

#include "toolkit/dialog_backend.h"
#include "toolkit/form.h"

namespace tk {

DialogOnlyBackend::DialogOnlyBackend(const std::string&) {}

void DialogOnlyBackend::show(Form&) {}
void DialogOnlyBackend::run(Form&) {}

Answer DialogOnlyBackend::message_box(Form&, const std::string& text, Buttons buttons, const std::string& title) {
    const UINT style = buttons == Buttons::YesNo ? MB_YESNO | MB_DEFBUTTON2 : MB_OK;
    switch (MessageBoxA(nullptr, text.c_str(), title.c_str(), style | MB_SETFOREGROUND)) {
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        case IDOK: return Answer::Ok;
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

void DialogOnlyBackend::error_box(Form& form, const std::string& title, const std::string& text) {
    message_box(form, text, Buttons::Ok, title);
}

Size DialogOnlyBackend::screen_twips() {
    return {1.0 * GetSystemMetrics(SM_CXSCREEN) * kTwipsPerPixel, 1.0 * GetSystemMetrics(SM_CYSCREEN) * kTwipsPerPixel};
}

}  // namespace tk
