/*
 * A backend without windows: show and run do nothing, and message boxes go through a function
 * looked up in a module in the program's folder on first use. Without that module or function, the
 * text goes to standard error and the box returns its default answer.
 */
#include "toolkit/dialog_backend.h"

#include <dlfcn.h>

#include <cstdio>

#include "toolkit/form.h"

namespace tk {

DialogOnlyBackend::DialogOnlyBackend(const std::string& program_folder_native)
    : module_path_(program_folder_native + "/" + kDialogModuleName) {}

DialogMessageBoxFn DialogOnlyBackend::load() {
    if (message_box_ != nullptr) return message_box_;
    void* module = dlopen(module_path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr)
        message_box_ = reinterpret_cast<DialogMessageBoxFn>(dlsym(module, "hwm_dialog_message_box"));
    return message_box_;
}

void DialogOnlyBackend::show(Form&) {}
void DialogOnlyBackend::run(Form&) {}

Answer DialogOnlyBackend::message_box(Form&, const std::string& text, Buttons buttons, const std::string& title) {
    const Answer fallback = buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    auto box = load();
    if (box == nullptr) {
        // No way to ask: say it where someone may read it, take the default.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return fallback;
    }
    // The function is passed 1 for Yes/No buttons and 0 otherwise; its results 6, 7 and 1 map to
    // Yes, No and Ok, and anything else gives the default answer.
    switch (box(text.c_str(), buttons == Buttons::YesNo ? 1 : 0, title.c_str())) {
        case 6: return Answer::Yes;
        case 7: return Answer::No;
        case 1: return Answer::Ok;
        default: return fallback;
    }
}

void DialogOnlyBackend::error_box(Form& form, const std::string& title, const std::string& text) {
    message_box(form, text, Buttons::Ok, title);
}

Size DialogOnlyBackend::screen_twips() { return {1024.0 * kTwipsPerPixel, 768.0 * kTwipsPerPixel}; }

}  // namespace tk
