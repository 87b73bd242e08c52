/*
 * Records what a form asks of its backend instead of drawing, so tests can drive a form through
 * scripted user actions. Each user action (click, key, tab, folder open, close) goes straight to
 * the attached form's matching user_* call. Notifications from the form are appended to public
 * logs: message and error boxes, list updates and mouse pointers, plus a repaint count. Timers sit
 * in a schedule measured in virtual milliseconds, and advance() fires due ticks in time order up
 * to its target or until the program ends. The form is attached by show(), or by the first box or
 * timer change if none is attached yet, and ended() stops all later ticks.
 */
#include "toolkit/scripted_backend.h"

#include <algorithm>
#include <stdexcept>

namespace tk {

namespace {

// A timer's row in its form's table: ties between due ticks go to the earlier row.
std::size_t table_row(const Control& timer) {
    // Linear search through the form's control table, comparing addresses.
    const auto& controls = timer.form().controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == &timer) return i;
    // A timer missing from the table gets size(), so it loses every tie against a listed timer.
    return controls.size();
}

}  // namespace

// Throws when no form is attached, so a user action sent before show(), a box or a timer change
// fails with logic_error instead of dereferencing null.
Form& ScriptedBackend::form() {
    if (form_ == nullptr) throw std::logic_error("no form attached to the scripted backend");
    return *form_;
}

// Example: one timer of interval 100 set at time 0, then advance(250): the tick due at 100 fires
// and is rescheduled for 200, then 200 fires and is rescheduled for 300, which lies past 250, so
// the loop stops and the clock is set to 250. Two ticks in all.
void ScriptedBackend::advance(long long ms) {
    const long long target = now_ms_ + ms;
    // Checked before each tick, so a handler that ends the program stops the remaining ticks of
    // this call.
    while (!ended_) {
        // The earliest due tick; ties go to the earlier row of the table.
        Schedule* next = nullptr;
        // Every schedule is scanned on each pass; ticks due after the target are left for a later
        // advance().
        for (auto& s : timers_) {
            if (s.due > target) continue;
            if (next == nullptr || s.due < next->due ||
                (s.due == next->due && table_row(*s.timer) < table_row(*next->timer)))
                next = &s;
        }
        if (next == nullptr) break;
        // The clock never moves backward, even for a tick due before the current time.
        now_ms_ = std::max(now_ms_, next->due);
        // Rescheduled before the tick runs, so a handler that changes this timer's interval
        // replaces this entry with fresh timing from timer_changed.
        next->due += next->timer->interval();
        // Copied out because the handler may change a timer, and timer_changed then erases or
        // appends schedules, which can move the element next points at.
        Control* timer = next->timer;
        timer->form().timer_tick(timer->name());
    }
    // Reached after the last due tick, or after the program ended; either way the clock ends at
    // the target.
    if (now_ms_ < target) now_ms_ = target;
}

// Message and error boxes alike, in the order they were shown.
std::vector<std::string> ScriptedBackend::texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
}

// Each of these user actions goes through form(), so each throws if no form is attached.
void ScriptedBackend::click(std::string_view control) { form().user_click(control); }
void ScriptedBackend::key(int key_ascii) { form().user_key(key_ascii); }
void ScriptedBackend::nav_key(NavKey key) { form().user_nav_key(key); }
void ScriptedBackend::press_on(std::string_view control) { form().user_focus(control); }
void ScriptedBackend::select(std::string_view list, int index) { form().user_select(list, index); }
void ScriptedBackend::tab(bool backwards) { form().user_tab(backwards); }
void ScriptedBackend::access_key(char letter) { form().user_access_key(letter); }
void ScriptedBackend::open_folder(std::string_view folder_list, std::string_view folder) {
    form().user_open_folder(folder_list, folder);
}
void ScriptedBackend::choose_drive(std::string_view drive_list, std::string_view drive) {
    form().user_choose_drive(drive_list, drive);
}
void ScriptedBackend::close_window() { form().user_close(); }

// Nothing is drawn; the form is only remembered and marked shown.
void ScriptedBackend::show(Form& form) {
    form_ = &form;
    shown_ = true;
}

// Returns at once, so tk::run() hands control back and the test sends events itself.
void ScriptedBackend::run(Form&) {}

// The box is logged with its default answer (No for Yes/No, OK otherwise) and the time it was
// shown. answer_with, when set, may choose another answer, and open_boxes_ counts the boxes open
// while it runs.
Answer ScriptedBackend::message_box(Form& form, const std::string& text, Buttons buttons,
                                    const std::string& title) {
    if (form_ == nullptr) form_ = &form;
    Box box{title, text, buttons, false, buttons == Buttons::YesNo ? Answer::No : Answer::Ok, now_ms_};
    boxes.push_back(box);
    // An index, not a reference: answer_with may show further boxes, which grow boxes and can move
    // its elements.
    const std::size_t index = boxes.size() - 1;
    ++open_boxes_;
    Answer answer = box.answer;
    if (answer_with) answer = answer_with(box);
    --open_boxes_;
    // Example: a Yes/No box whose answer_with ends the program and returns Yes is logged and
    // returned as No.
    if (ended_) answer = box.answer;  // closed with the program
    boxes[index].answer = answer;
    return answer;
}

// Flagged as an error box with answer OK; answer_with is not asked.
void ScriptedBackend::error_box(Form& form, const std::string& title, const std::string& text) {
    if (form_ == nullptr) form_ = &form;
    boxes.push_back(Box{title, text, Buttons::Ok, true, Answer::Ok, now_ms_});
}

// Only an Items change, or a Path change on a folder or file list, logs an update; row -1 stands
// for all rows. Other properties are ignored.
void ScriptedBackend::control_changed(Control& control, Property what) {
    const bool lists_entries = control.kind() == Kind::FolderList || control.kind() == Kind::FileList;
    if (what == Property::Items || (what == Property::Path && lists_entries))
        list_updates.push_back({control.name(), ListUpdate::What::AllRows, -1});
}

void ScriptedBackend::row_added(Control& list, int row) {
    list_updates.push_back({list.name(), ListUpdate::What::RowAdded, row});
}

void ScriptedBackend::row_changed(Control& list, int row) {
    list_updates.push_back({list.name(), ListUpdate::What::RowChanged, row});
}
void ScriptedBackend::form_changed(Form&, Property) {}

// Any schedule for this timer is dropped first, so setting the same interval again restarts the
// count. Example: interval 100 set at time 30 gives a tick due at 130. Zero or a negative
// interval, or an ended program, leaves no schedule.
void ScriptedBackend::timer_changed(Control& timer) {
    if (form_ == nullptr) form_ = &timer.form();
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Schedule& s) { return s.timer == &timer; }),
                  timers_.end());
    if (timer.interval() > 0 && !ended_) timers_.push_back({&timer, now_ms_ + timer.interval()});
}

// A positive rows_shown overrides; otherwise the base class decides.
int ScriptedBackend::list_rows_shown(const Control& list) {
    return rows_shown > 0 ? rows_shown : Backend::list_rows_shown(list);
}

void ScriptedBackend::pointer_changed(Form& form) { pointers.push_back(form.mouse_pointer()); }
void ScriptedBackend::focus_changed(Form&) {}
void ScriptedBackend::repaint(Form&) { ++repaints; }
void ScriptedBackend::repaint(Control&) { ++repaints; }

// Once ended, advance() fires nothing more and timer_changed adds no schedule.
void ScriptedBackend::ended(Form&) {
    ended_ = true;
    timers_.clear();
}

}  // namespace tk
