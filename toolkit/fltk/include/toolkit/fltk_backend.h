#pragma once
// Real windows with FLTK. The display is opened only when a window or a
// message box is first shown, so a program that never shows one never
// connects to it.
#include <memory>

#include "toolkit/window_backend.h"

namespace tk {

class FltkBackend : public WindowBackend {
public:
    FltkBackend();
    ~FltkBackend() override;

    // For a program that will show its window: connects to the display on a
    // second thread while the program's Load does its work, since the
    // connection (and the input method it sets up) takes as long as a
    // program's start-up scan. Every use of the window system waits for it.
    // Without a display nothing happens here; showing the window then
    // fails as it always would.
    void connect_display_in_background();
    // As connect_display_in_background(), and meanwhile the window's fonts
    // (with the glyphs of its texts) are opened and its pictures decoded at
    // the sizes drawn, as its table gives them, so that the first paint
    // after the window is mapped is quick and shows the finished window.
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
