// Windows: the platform's own message box; nothing to load.
#include <windows.h>

#include "toolkit/dialog_backend.h"
#include "platform_message_box.h"
#include "toolkit/form.h"

namespace tk {

// The string argument is ignored; the platform's message box needs nothing loaded.
DialogOnlyBackend::DialogOnlyBackend(const std::string&) {}

void DialogOnlyBackend::show(Form&) {}
void DialogOnlyBackend::run(Form&) {}

// No owner window is passed to the platform box.
Answer DialogOnlyBackend::message_box(Form&, const std::string& text, Buttons buttons, const std::string& title) {
    return platform_message_box(nullptr, text, buttons, title);
}

// An OK message box with the same title; its answer is discarded.
void DialogOnlyBackend::error_box(Form& form, const std::string& title, const std::string& text) {
    message_box(form, text, Buttons::Ok, title);
}

// The primary screen's size in pixels, times kTwipsPerPixel, in twips.
Size DialogOnlyBackend::screen_twips() {
    return {1.0 * GetSystemMetrics(SM_CXSCREEN) * kTwipsPerPixel, 1.0 * GetSystemMetrics(SM_CYSCREEN) * kTwipsPerPixel};
}

}  // namespace tk
