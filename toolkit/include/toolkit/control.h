#pragma once
// A control of a form: its stored settings and its state. Setting a
// property tells the form's backend, which presents the change.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control_spec.h"

namespace tk {

class Form;

class Control {
public:
    Control(Form& form, ControlSpec spec);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return spec_.name; }
    Kind kind() const { return spec_.kind; }
    const ControlSpec& spec() const { return spec_; }
    Form& form() const { return form_; }

    // Caption of a button or label; text of a text box.
    const std::string& caption() const { return caption_; }
    void set_caption(std::string caption);
    const std::string& text() const { return caption_; }
    void set_text(std::string text) { set_caption(std::move(text)); }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool visible() const { return visible_; }
    void set_visible(bool on);

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void set_left(double v);
    void set_top(double v);
    void set_width(double v);
    void set_height(double v);
    // Whether any part lies inside the client area (the rest is never seen).
    bool inside_client_area() const;

    const std::optional<Picture>& picture() const { return picture_; }
    void set_picture(Picture picture);

    // The font in effect: its own, else the window's.
    Font font() const;

    // Timers: 0 does not tick; setting starts a new period.
    int interval() const { return interval_; }
    void set_interval(int ms);
    // Still the table's interval: code never set one.
    bool interval_from_table() const { return !interval_set_; }

    // List boxes (rows); folder and file lists (their entries, read only).
    void clear();
    void add_item(std::string row);  // a sorted list puts it in place
    int list_count() const { return static_cast<int>(items_.size()); }
    const std::string& list(int index) const;  // RuntimeError 381 out of range
    void set_list(int index, std::string row);
    const std::vector<std::string>& items() const { return items_; }
    // The highlighted row, -1 none. Folder lists: -1 is the opened folder,
    // -2 its parent and so on up to the root; 0 and up its subfolders.
    int list_index() const { return list_index_; }
    void set_list_index(int index);  // highlight only
    int first_list_index() const;    // the lowest index a row has
    // Folder lists: the full path of the row at `index` (as list_index).
    std::string folder_at(int index) const;

    // List box tab stops in dialog units (a quarter of the font's average
    // character width). Empty: the default stops.
    const std::vector<int>& tab_stops() const { return tab_stops_; }
    void set_tab_stops(std::vector<int> stops);

    // Drive lists: the drive ("c:"). Setting it raises Change.
    const std::string& drive() const { return path_; }
    void set_drive(std::string_view drive);
    // Folder and file lists: the opened folder (Windows path). Setting it
    // re-reads the entries and raises Change; a folder that cannot be read
    // raises RuntimeError 76 and leaves the list as it was.
    const std::string& path() const { return path_; }
    void set_path(std::string_view folder);
    // Folder lists: the folders shown from the root down to the opened one;
    // the subfolders follow as items().
    const std::vector<std::string>& ancestors() const { return ancestors_; }
    const std::string& pattern() const { return pattern_; }

    // Re-read a list's folder, or repaint the control now.
    void refresh();

    // Setting the value to true: runs the Click handler to its end.
    void press();

private:
    void changed(Property what);
    void reload_entries(const std::string& folder);

    Form& form_;
    ControlSpec spec_;
    std::string caption_;
    bool enabled_;
    bool visible_;
    double left_, top_, width_, height_;
    std::optional<Picture> picture_;
    int interval_;
    bool interval_set_ = false;
    std::vector<std::string> items_;
    int list_index_ = -1;
    std::vector<int> tab_stops_;
    std::string path_;
    std::vector<std::string> ancestors_;
    std::string pattern_;
};

// LB_SETTABSTOPS over a list box: count 0 restores the default stops, one
// distance repeats, more give the stops themselves. Other messages: 0.
inline constexpr unsigned kLbSetTabStops = 0x0192;
long SendMessageA(Control& control, unsigned message, std::uintptr_t wparam, const void* lparam);

}  // namespace tk
