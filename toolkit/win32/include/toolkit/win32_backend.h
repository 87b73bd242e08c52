#pragma once
// Real windows with the platform's own controls: the form's window, STATIC
// labels and images, BUTTON, LISTBOX, COMBOBOX and EDIT controls, the
// platform's message box, SetTimer timers.
#include <memory>

#include "toolkit/window_backend.h"

namespace tk {

class Win32Backend : public WindowBackend {
public:
    Win32Backend();
    ~Win32Backend() override;

    // Decodes the window's pictures at the sizes drawn on a second thread
    // while Load runs; the window waits for it when it is shown.
    void prepare_window_in_background(const Form& form) override;

    void show(Form& form) override;
    void run(Form& form) override;
    Answer message_box(Form& form, const std::string& text, Buttons buttons,
                       const std::string& title) override;
    void error_box(Form& form, const std::string& title, const std::string& text) override;
    void control_changed(Control& control, Property what) override;
    void row_added(Control& list, int row) override;
    void row_changed(Control& list, int row) override;
    void form_changed(Form& form, Property what) override;
    void timer_changed(Control& timer) override;
    void pointer_changed(Form& form) override;
    void focus_changed(Form& form) override;
    void repaint(Form& form) override;
    void repaint(Control& control) override;
    void ended(Form& form) override;
    Size screen_twips() override;
    int list_rows_shown(const Control& list) override;

    // For tests: the window of the form, and of a control (null before the
    // window is shown, or for a control that has none).
    void* window_handle() const;
    void* control_handle(const Control& control) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
