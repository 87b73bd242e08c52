/*
 * A form owns its controls, built from table specs, and turns user actions (clicks, keys, tabbing,
 * list choices, closing, timer ticks) into calls of the handlers wired to each control by name and
 * event. Every user action runs through dispatch, which stops quietly on ProgramEnded and turns a
 * runtime error into the error box followed by end. Once end has run, ended_ stays set, and later
 * actions either do nothing or throw ProgramEnded. run calls load first, then mark_shown to pick
 * the first focus and start the table's timers, then the backend's show and run.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "runtime/error.h"

namespace tk {

namespace {

// Frame sizes in pixels: the border on each side and the title bar.
constexpr double kBorderPixels = 3;
constexpr double kTitlePixels = 23;

// A borderless form never has a title bar; otherwise it has one when there is a caption or a
// control box. frame and the constructor both use this rule, so their sizes agree.
bool has_title_bar(const FormSpec& spec) {
    return spec.border != BorderStyle::None && (!spec.caption.empty() || spec.control_box);
}

// Returns the letter after the first lone ampersand, lower-cased. A doubled ampersand is a literal
// one and is skipped, so "Save && &Quit" gives 'q'. Returns zero when there is no such letter or
// the ampersand is last.
char access_letter(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (caption[i + 1] == '&') {
                ++i;
                continue;
            }
            return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
        }
    }
    return 0;
}

}  // namespace

Form::Form(rt::Runtime& runtime, Backend& backend, FormSpec spec, std::vector<ControlSpec> controls)
    : runtime_(runtime), backend_(backend), spec_(std::move(spec)), caption_(spec_.caption) {
    const Size f = frame();
    const double title = has_title_bar(spec_) ? kTitlePixels * kTwipsPerPixel : 0;
    // The spec's left and top place the inner area, so the window's outer corner moves out by one
    // border and by the title bar. With a 3-pixel border and a 23-pixel title, the frame is 6 by
    // 29 pixels: left moves back 3 pixels and top moves back 3 + 23 = 26.
    left_ = spec_.left - (f.width / 2);
    top_ = spec_.top - (f.height - title) / 2 - title;
    for (auto& c : controls) controls_.push_back(std::make_unique<Control>(*this, std::move(c)));
    // Lists start at the current drive and folder.
    for (auto& c : controls_) {
        if (c->kind() == Kind::DriveList || c->kind() == Kind::FolderList || c->kind() == Kind::FileList) {
            try {
                if (c->kind() == Kind::DriveList) {
                    c->set_drive(std::string(1, runtime_.paths.current_drive()) + ":");
                } else {
                    c->set_path(runtime_.paths.current_folder());
                }
            } catch (const rt::RuntimeError&) {
                // An unreadable working folder leaves the list empty.
            }
        }
    }
}

Form::~Form() = default;

Control& Form::control(std::string_view name) {
    for (auto& c : controls_)
        if (c->name() == name) return *c;
    throw std::out_of_range("no control named " + std::string(name));
}

const Control& Form::control(std::string_view name) const {
    return const_cast<Form*>(this)->control(name);
}

void Form::on_load(Handler handler) { load_handler_ = std::move(handler); }

void Form::on(std::string_view control_name, Event event, Handler handler) {
    (void)control(control_name);  // a typo in a wiring table fails at once
    handlers_[{std::string(control_name), event}] = std::move(handler);
}

void Form::on_key_press(std::string_view control_name, KeyHandler handler) {
    // An empty name stands for the form-wide key-preview handler, which user_key tries before the
    // focused control's handler.
    if (!control_name.empty()) (void)control(control_name);
    key_handlers_[std::string(control_name)] = std::move(handler);
}

bool Form::has_handler(std::string_view control_name, Event event) const {
    return handlers_.count({std::string(control_name), event}) != 0;
}

void Form::set_left(double v) {
    left_ = v;
    backend_.form_changed(*this, Property::Geometry);
}

void Form::set_top(double v) {
    top_ = v;
    backend_.form_changed(*this, Property::Geometry);
}

Size Form::frame() const {
    if (spec_.border == BorderStyle::None) return {};
    const double border = kBorderPixels * kTwipsPerPixel;
    const double title = has_title_bar(spec_) ? kTitlePixels * kTwipsPerPixel : 0;
    return {2 * border, 2 * border + title};
}

double Form::width() const { return spec_.width + frame().width; }
double Form::height() const { return spec_.height + frame().height; }

void Form::set_mouse_pointer(Pointer pointer) {
    pointer_ = pointer;
    backend_.pointer_changed(*this);
}

Size Form::screen() const { return backend_.screen_twips(); }

void Form::refresh() { backend_.repaint(*this); }

void Form::run_handler(const std::string& control_name, Event event) {
    auto it = handlers_.find({control_name, event});
    if (it == handlers_.end()) return;
    auto handler = it->second;  // a handler may rewire; keep this one alive
    handler();
}

void Form::press(std::string_view control_name) { raise_click(control(control_name)); }

void Form::raise_click(Control& c) {
    // Checking ended_ first makes code that still raises events after end unwind at once instead
    // of running more handlers.
    if (ended_) throw ProgramEnded{};
    run_handler(c.name(), Event::Click);
}

void Form::raise_change(Control& c) {
    if (ended_) throw ProgramEnded{};
    run_handler(c.name(), Event::Change);
}

Answer Form::msgbox(const std::string& text, Buttons buttons, std::optional<std::string> title) {
    if (ended_) throw ProgramEnded{};
    // Like the end of dispatch, this is a point where the program waits for its user, so the
    // remembered folder names are dropped here too.
    runtime_.paths.forget_folder_names();
    const Answer answer = backend_.message_box(*this, text, buttons, title.value_or(spec_.app_title));
    if (ended_) throw ProgramEnded{};  // the box closed with the program
    return answer;
}

// Only the first call closes all files and tells the backend. Every call throws ProgramEnded,
// which dispatch and user_close catch.
void Form::end() {
    if (!ended_) {
        ended_ = true;
        runtime_.files.close_all();
        backend_.ended(*this);
    }
    throw ProgramEnded{};
}

// Runs one piece of program code for a user or timer event. Only ProgramEnded and rt::Error are
// caught here; anything else passes to the caller.
void Form::dispatch(const std::function<void()>& body) {
    if (ended_) return;
    int number = 0;
    std::string text;
    try {
        body();
        // The program now waits for its user.
        runtime_.paths.forget_folder_names();
        return;
    } catch (const ProgramEnded&) {
        return;
    } catch (const rt::Error& e) {
        number = rt::error_number(e);
        text = rt::error_description(e);
    }
    // If the program ended before the error reached this point, no box is shown.
    if (ended_) return;
    // The platform's report of an untrapped error, then the end.
    backend_.error_box(*this, spec_.app_title, "Run-time error '" + std::to_string(number) + "':\r\n\r\n" + text);
    try {
        end();
    } catch (const ProgramEnded&) {
    }
}

void Form::load() {
    dispatch([this] {
        if (load_handler_) load_handler_();
    });
}

void Form::user_click(std::string_view control_name) {
    dispatch([&] {
        Control& c = control(control_name);
        if (!c.enabled() || !c.visible()) return;
        take_user_focus(c);
        run_handler(c.name(), Event::Click);
    });
}

void Form::user_key(int key_ascii) {
    dispatch([&] {
        int key = key_ascii;
        // With key preview on, the form-wide handler sees the key first. After it, and again after
        // the control's own handler, a key of zero or an empty focus stops the rest.
        if (spec_.key_preview) {
            auto it = key_handlers_.find("");
            if (it != key_handlers_.end()) {
                auto handler = it->second;
                handler(key);
            }
        }
        if (key == 0 || focus_ == nullptr) return;
        auto it = key_handlers_.find(focus_->name());
        if (it != key_handlers_.end()) {
            auto handler = it->second;
            handler(key);
        }
        if (key == 0 || focus_ == nullptr) return;
        // Enter (13) or Space (32) on a focused button clicks it by running its Click handler
        // directly.
        if (focus_->kind() == Kind::Button && (key == 13 || key == 32)) run_handler(focus_->name(), Event::Click);
        // Enter opens the highlighted folder, as a double click does.
        if (focus_->kind() == Kind::FolderList && key == 13) focus_->set_path(focus_->folder_at(focus_->list_index()));
    });
}

void Form::user_focus(std::string_view control_name) {
    dispatch([&] { take_user_focus(control(control_name)); });
}

void Form::take_user_focus(Control& c) {
    // Unlike set_focus, this ignores a control that cannot take focus, and the backend hears
    // nothing when focus does not move.
    if (!takes_focus(c) || focus_ == &c) return;
    focus_ = &c;
    backend_.focus_changed(*this);
}

void Form::user_access_key(char letter) {
    const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (auto& c : controls_) {
        if (c->kind() != Kind::Button || !c->enabled() || !c->visible()) continue;
        if (access_letter(c->caption()) != wanted) continue;
        user_click(c->name());
        return;
    }
}

bool Form::takes_focus(const Control& c) const {
    switch (c.kind()) {
        case Kind::Button:
        case Kind::ListBox:
        case Kind::TextBox:
        case Kind::DriveList:
        case Kind::FolderList:
        case Kind::FileList:
            // Only these kinds take focus, and only while they are enabled, visible and have a tab
            // index of zero or more.
            return c.spec().tab_index >= 0 && c.enabled() && c.visible();
        default:
            return false;
    }
}

std::vector<Control*> Form::tab_order() const {
    std::vector<Control*> order;
    for (auto& c : controls_)
        if (takes_focus(*c)) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->spec().tab_index < b->spec().tab_index; });
    return order;
}

void Form::user_tab(bool backwards) {
    const auto order = tab_order();
    if (order.empty()) {
        focus_ = nullptr;
    } else {
        // The next control after the current one by tab index, wrapping.
        const int current = focus_ ? focus_->spec().tab_index : (backwards ? 1 << 30 : -1);
        Control* next = nullptr;
        if (!backwards) {
            for (Control* c : order)
                if (c->spec().tab_index > current) { next = c; break; }
            if (!next) next = order.front();
        } else {
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                if ((*it)->spec().tab_index < current) { next = *it; break; }
            if (!next) next = order.back();
        }
        focus_ = next;
    }
    backend_.focus_changed(*this);
}

void Form::set_focus(std::string_view control_name) {
    Control& c = control(control_name);
    // When program code focuses a control that cannot take focus, this raises the runtime's
    // invalid-call error instead of ignoring the request.
    if (!takes_focus(c)) rt::raise(rt::kInvalidCall);
    focus_ = &c;
    backend_.focus_changed(*this);
}

void Form::user_open_folder(std::string_view folder_list, std::string_view folder) {
    dispatch([&] {
        Control& list = control(folder_list);
        take_user_focus(list);
        list.set_path(folder);
    });
}

void Form::user_choose_drive(std::string_view drive_list, std::string_view drive) {
    dispatch([&] {
        Control& list = control(drive_list);
        take_user_focus(list);
        list.set_drive(drive);
    });
}

void Form::user_select(std::string_view list_name, int index) {
    dispatch([&] {
        Control& list = control(list_name);
        take_user_focus(list);
        list.set_list_index(index);
    });
}

void Form::user_close() {
    // A window without a control box offers no way to close it.
    if (ended_ || !spec_.control_box) return;
    try {
        end();
    } catch (const ProgramEnded&) {
    }
}

void Form::timer_tick(std::string_view timer) {
    dispatch([&] {
        Control& t = control(timer);
        // A tick that arrives for a timer whose interval is now zero or less runs nothing.
        if (t.interval() > 0) run_handler(t.name(), Event::Timer);
    });
}

void Form::mark_shown() {
    shown_ = true;
    // Focus already set during load is kept; otherwise the control with the lowest tab index gets
    // it.
    if (focus_ == nullptr) {
        const auto order = tab_order();
        if (!order.empty()) focus_ = order.front();
    }
    // Timers given an interval in the table tick from now on; one that code
    // set already ticks from when it was set.
    for (const auto& c : controls_)
        if (c->kind() == Kind::Timer && c->interval() > 0 && c->interval_from_table()) backend_.timer_changed(*c);
}

int run(Form& form) {
    form.load();
    // If the load handler ended the program, the form is never shown.
    if (form.ended()) return 0;
    form.mark_shown();
    form.backend().show(form);
    form.backend().run(form);
    return 0;
}

}  // namespace tk
