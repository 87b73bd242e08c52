#pragma once
// A backend for tests: no windows; a virtual clock that fires due timers in
// order; message boxes recorded and answered by a script; user actions by
// control name.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/form.h"

namespace tk {

class ScriptedBackend : public Backend {
public:
    struct Box {
        std::string title;
        std::string text;
        Buttons buttons = Buttons::Ok;
        bool error = false;  // the platform's error box
        Answer answer = Answer::Ok;
        long long at_ms = 0;
    };

    // --- clock
    long long now() const { return now_ms_; }
    // Moves the clock on by `ms`, firing each due tick in time order (ties
    // in table order). Stops early when the program ends.
    void advance(long long ms);

    // --- message boxes. The script may itself advance the clock. Without
    // one: OK, and No for Yes/No (the default button).
    std::function<Answer(const Box& box)> answer_with;
    std::vector<Box> boxes;
    std::vector<std::string> texts() const;  // text of every box so far
    int open_boxes() const { return open_boxes_; }

    // --- screen
    Size screen{1920.0 * kTwipsPerPixel, 1080.0 * kTwipsPerPixel};

    // --- what the form did
    bool shown() const { return shown_; }
    bool ended_called() const { return ended_; }
    int repaints = 0;
    std::vector<Pointer> pointers;  // every pointer set, in order
    // What each list told its backend, in order: every row at once
    // (row -1), or one row added or changed.
    struct ListUpdate {
        enum class What { AllRows, RowAdded, RowChanged };
        std::string list;
        What what = What::AllRows;
        int row = -1;
        bool operator==(const ListUpdate&) const = default;
    };
    std::vector<ListUpdate> list_updates;

    // --- user actions (the form passed to show(), or attach())
    void attach(Form& form) { form_ = &form; }
    void click(std::string_view control);
    void key(int key_ascii);
    void nav_key(NavKey key);
    void press_on(std::string_view control);  // a mouse press that only moves the focus
    void select(std::string_view list, int index);
    void tab(bool backwards = false);
    void access_key(char letter);
    void open_folder(std::string_view folder_list, std::string_view folder);
    void choose_drive(std::string_view drive_list, std::string_view drive);
    void close_window();

    // Backend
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
    Size screen_twips() override { return screen; }
    // Rows every list shows at once; 0: the estimate from its size.
    int rows_shown = 0;
    int list_rows_shown(const Control& list) override;

private:
    Form& form();
    struct Schedule {
        Control* timer;
        long long due;
    };
    std::vector<Schedule> timers_;
    long long now_ms_ = 0;
    Form* form_ = nullptr;
    bool shown_ = false;
    bool ended_ = false;
    int open_boxes_ = 0;
};

}  // namespace tk
