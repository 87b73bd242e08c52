#pragma once
// A form: its settings, its controls front to back, its handlers, focus and
// keys. The model is the truth; the backend presents it. Programs derive
// their Form1 from it and connect handlers to controls by name.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/runtime.h"
#include "toolkit/backend.h"
#include "toolkit/control.h"
#include "toolkit/control_spec.h"

namespace tk {

// Thrown by Form::end() to unwind every handler; the dispatcher that ran
// the outermost handler stops there. Not an error: traps do not catch it.
struct ProgramEnded {};
static_assert(!std::is_base_of_v<rt::Error, ProgramEnded>, "a trap must never catch the program's end");

class Form {
public:
    using Handler = std::function<void()>;
    using KeyHandler = std::function<void(int& key_ascii)>;

    Form(rt::Runtime& runtime, Backend& backend, FormSpec spec, std::vector<ControlSpec> controls);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    rt::Runtime& runtime() const { return runtime_; }
    Backend& backend() const { return backend_; }
    const FormSpec& spec() const { return spec_; }
    const std::string& app_title() const { return spec_.app_title; }

    Control& control(std::string_view name);  // std::out_of_range for a name not in the table
    const Control& control(std::string_view name) const;
    Control& operator[](std::string_view name) { return control(name); }
    // Front to back, as the table lists them.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // --- wiring
    void on_load(Handler handler);
    void on(std::string_view control, Event event, Handler handler);  // Click, Change, Timer
    void on_key_press(std::string_view control, KeyHandler handler);  // "" = the form itself
    bool has_handler(std::string_view control, Event event) const;

    // --- the window's own state
    const std::string& caption() const { return caption_; }
    double left() const { return left_; }    // outer window, twips
    double top() const { return top_; }
    void set_left(double v);
    void set_top(double v);
    double width() const;   // outer size: client area plus frame
    double height() const;
    double scale_width() const { return spec_.width; }   // client area
    double scale_height() const { return spec_.height; }
    Size frame() const;     // what the frame adds to the client area
    Pointer mouse_pointer() const { return pointer_; }
    void set_mouse_pointer(Pointer pointer);
    Size screen() const;    // the screen's size, twips
    bool shown() const { return shown_; }
    bool ended() const { return ended_; }
    // A yes/no setting with no visible effect, kept for programs that set one.
    bool auto_redraw = false;

    // --- what handlers do
    void refresh();                 // repaint now
    void press(std::string_view control);  // runs Click to its end; errors reach the caller
    Answer msgbox(const std::string& text, Buttons buttons = Buttons::Ok,
                  std::optional<std::string> title = std::nullopt);
    [[noreturn]] void end();

    // --- events, from the backend (or a test). Each runs its handler with
    // the untrapped-error rule: an error that escapes shows the platform's
    // error box titled with the application title, then the program ends.
    void load();
    void user_click(std::string_view control);
    void user_key(int key_ascii);        // to the focused control, after key preview
    void user_nav_key(NavKey key);       // arrows, Home, End, Page Up/Down: to the focused control
    void user_focus(std::string_view control);  // a mouse press put the focus on it
    void user_access_key(char letter);   // Alt+letter
    void user_tab(bool backwards = false);
    void user_open_folder(std::string_view folder_list, std::string_view folder);  // double-click
    void user_choose_drive(std::string_view drive_list, std::string_view drive);
    void user_select(std::string_view list, int index);  // highlight a row (folder lists: see Control)
    void user_close();                   // the close box; nothing without one
    void timer_tick(std::string_view timer);
    void mark_shown();

    // --- focus, by the tab order
    Control* focus() const { return focus_; }
    void set_focus(std::string_view control);
    std::vector<Control*> tab_order() const;  // takes-focus controls by tab index

    // Raised by controls when their value changes from code or the user.
    void raise_change(Control& control);
    void raise_click(Control& control);

private:
    void dispatch(const std::function<void()>& body);
    void run_handler(const std::string& control, Event event);
    bool takes_focus(const Control& c) const;
    void take_user_focus(Control& c);  // a user's action on `c` puts the focus there
    void move_highlight(Control& list, NavKey key);
    void step_drive(Control& drive_list, NavKey key);

    rt::Runtime& runtime_;
    Backend& backend_;
    FormSpec spec_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::pair<std::string, Event>, Handler> handlers_;
    std::map<std::string, KeyHandler> key_handlers_;
    Handler load_handler_;
    std::string caption_;
    double left_, top_;
    Pointer pointer_ = Pointer::Default;
    Control* focus_ = nullptr;
    bool shown_ = false;
    bool ended_ = false;
};

// Load, then show the window unless Load ended the program, then the loop.
int run(Form& form);

// A picture from a file (53 missing, 481 not a picture).
Picture load_picture(const rt::FileSystem& fs, std::string_view path);

}  // namespace tk
