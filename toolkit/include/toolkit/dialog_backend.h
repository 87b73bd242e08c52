#pragma once
// For a program that never shows its window. On Linux its message boxes
// come from a small module loaded on first use, so the path that shows
// nothing loads no window library and opens no display; on Windows they are
// the platform's own.
#include <string>

#include "toolkit/backend.h"

namespace tk {

// The module's entry points (C linkage, so the module may carry its own C++
// run time). Answers: 1 OK, 6 Yes, 7 No.
inline constexpr const char* kDialogModuleName = "hwm-dialog.so";
using DialogMessageBoxFn = int (*)(const char* text, int yes_no, const char* title);

class DialogOnlyBackend : public Backend {
public:
    // `program_folder_native`: the program's own folder, which holds the
    // dialog module where there is one.
    explicit DialogOnlyBackend(const std::string& program_folder_native);

    void show(Form& form) override;
    void run(Form& form) override;
    Answer message_box(Form& form, const std::string& text, Buttons buttons,
                       const std::string& title) override;
    void error_box(Form& form, const std::string& title, const std::string& text) override;
    void control_changed(Control&, Property) override {}
    void row_added(Control&, int) override {}
    void row_changed(Control&, int) override {}
    void form_changed(Form&, Property) override {}
    void timer_changed(Control&) override {}
    void pointer_changed(Form&) override {}
    void focus_changed(Form&) override {}
    void repaint(Form&) override {}
    void repaint(Control&) override {}
    void ended(Form&) override {}
    Size screen_twips() override;

private:
    DialogMessageBoxFn load();
    std::string module_path_;
    DialogMessageBoxFn message_box_ = nullptr;
};

}  // namespace tk
