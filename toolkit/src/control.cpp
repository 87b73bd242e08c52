/*
 * Holds a control's state, seeded from its table row, and reports each change to the form's
 * backend through changed() or the row calls. Sorted list boxes insert rows in case-insensitive
 * order and keep the highlight on its row. Folder and file lists read their entries through the
 * runtime's file system, and a folder list's ancestors take the negative indices. Hiding or
 * disabling the focused control moves the focus on by the tab order.
 */
#include "toolkit/control.h"

#include <algorithm>
#include <cctype>

#include "runtime/error.h"
#include "runtime/name_order.h"
#include "runtime/path_space.h"
#include "toolkit/form.h"

namespace tk {

namespace {

// "c:\a\b" -> {"c:\", "c:\a", "c:\a\b"}
std::vector<std::string> folders_from_root(const std::string& folder) {
    std::vector<std::string> chain;
    // A string shorter than "c:\" has no root to split off, so the folder alone is its chain.
    if (folder.size() < 3) return {folder};
    chain.push_back(folder.substr(0, 3));
    // Each backslash after the root, and the string's end, closes one prefix. The i > 3 test skips
    // the root's own backslash, so "c:\" yields just itself.
    for (std::size_t i = 3; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '\\') {
            if (i > 3) chain.push_back(folder.substr(0, i));
        }
    }
    return chain;
}

}  // namespace

// spec_ is declared before the other state members, so they copy from the moved-into spec_ and not
// from the moved-from argument.
Control::Control(Form& form, ControlSpec spec)
    : form_(form),
      spec_(std::move(spec)),
      caption_(spec_.caption),
      enabled_(spec_.enabled),
      visible_(spec_.visible),
      left_(spec_.left),
      top_(spec_.top),
      width_(spec_.width),
      height_(spec_.height),
      picture_(spec_.picture),
      interval_(spec_.interval),
      pattern_(spec_.pattern) {}

void Control::changed(Property what) { form_.backend().control_changed(*this, what); }

void Control::set_caption(std::string caption) {
    caption_ = std::move(caption);
    changed(Property::Caption);
}

void Control::set_enabled(bool on) {
    enabled_ = on;
    changed(Property::Enabled);
    // A disabled or hidden control cannot keep the focus, so the focus moves to the next control
    // in tab order after the backend hears of the change.
    if (!on && form_.focus() == this) form_.user_tab();
}

void Control::set_visible(bool on) {
    visible_ = on;
    changed(Property::Visible);
    if (!on && form_.focus() == this) form_.user_tab();
}

void Control::set_left(double v) { left_ = v; changed(Property::Geometry); }
void Control::set_top(double v) { top_ = v; changed(Property::Geometry); }
void Control::set_width(double v) { width_ = v; changed(Property::Geometry); }
void Control::set_height(double v) { height_ = v; changed(Property::Geometry); }

bool Control::inside_client_area() const {
    // Tests overlap with the client area from (0,0) to its scale size. For example, left -500 with
    // width 600 still reaches 100 twips in, so it counts.
    return left_ < form_.scale_width() && top_ < form_.scale_height() && left_ + width_ > 0 && top_ + height_ > 0;
}

void Control::set_picture(Picture picture) {
    picture_ = std::move(picture);
    changed(Property::Picture);
}

Font Control::font() const {
    if (spec_.font) return *spec_.font;
    if (form_.spec().font) return *form_.spec().font;
    return Font{};
}

void Control::set_interval(int ms) {
    // A negative interval raises before anything changes, so the old interval and the table flag
    // stay. Zero is stored and stops the ticks.
    if (ms < 0) rt::raise(rt::kInvalidCall);
    interval_ = ms;
    interval_set_ = true;
    form_.backend().timer_changed(*this);
}

void Control::clear() {
    items_.clear();
    list_index_ = -1;
    changed(Property::Items);
}

void Control::add_item(std::string row) {
    auto at = items_.end();
    if (spec_.sorted) {
        // upper_bound places a row after any equal rows, so equal rows keep the order in which
        // they were added.
        at = std::upper_bound(items_.begin(), items_.end(), row, [](const std::string& a, const std::string& b) {
            return rt::precedes_ignoring_case(a, b);
        });
    }
    const int index = static_cast<int>(at - items_.begin());
    items_.insert(at, std::move(row));
    // The highlight stays on its row, which a row put before it moves down.
    if (list_index_ >= index) ++list_index_;
    form_.backend().row_added(*this, index);
}

const std::string& Control::list(int index) const {
    if (index < 0 || index >= list_count()) rt::raise(rt::kInvalidPropertyIndex);
    return items_[static_cast<std::size_t>(index)];
}

void Control::set_list(int index, std::string row) {
    if (index < 0 || index >= list_count()) rt::raise(rt::kInvalidPropertyIndex);
    items_[static_cast<std::size_t>(index)] = std::move(row);
    form_.backend().row_changed(*this, index);
}

int Control::first_list_index() const {
    // Folder lists number their ancestor rows below zero. With ancestors {c:\, c:\a}, the first
    // index is -2.
    return spec_.kind == Kind::FolderList ? -static_cast<int>(ancestors_.size()) : 0;
}

std::string Control::folder_at(int index) const {
    if (spec_.kind != Kind::FolderList || index < first_list_index() || index >= list_count())
        rt::raise(rt::kInvalidPropertyIndex);
    // Index -1 maps to the last ancestor, the opened folder itself, and -2 maps to its parent.
    if (index < 0) return ancestors_[ancestors_.size() + static_cast<std::size_t>(index)];
    return rt::with_trailing_backslash(path_) + items_[static_cast<std::size_t>(index)];
}

void Control::set_list_index(int index) {
    // -1 (no highlight) is always accepted, even for a list with no ancestors. The lowest ancestor
    // index and the last row bound the rest.
    if (index < std::min(-1, first_list_index()) || index >= list_count()) rt::raise(rt::kInvalidPropertyValue);
    list_index_ = index;
    changed(Property::Selection);
}

void Control::set_tab_stops(std::vector<int> stops) {
    tab_stops_ = std::move(stops);
    changed(Property::TabStops);
}

void Control::set_drive(std::string_view drive) {
    // Only the first character counts, so "C:", "c" and "c:\x" all select drive c and store "c:".
    if (drive.empty() || !std::isalpha(static_cast<unsigned char>(drive[0]))) rt::raise(rt::kInvalidCall);
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
    const auto& paths = form_.runtime().paths;
    (void)paths.root_of(letter);  // 76 for a drive that is not there
    // The drive's root must also exist as a folder. On either failure path_ and the entries stay
    // as they were.
    if (!form_.runtime().fs.folder_exists(std::string(1, letter) + ":\\"))
        rt::raise(rt::kDeviceUnavailable);
    path_ = std::string(1, letter) + ":";
    changed(Property::Path);
    form_.raise_change(*this);
}

void Control::reload_entries(const std::string& folder) {
    const auto& fs = form_.runtime().fs;
    if (spec_.kind == Kind::FileList) {
        // File lists filter by pattern_, and folder lists also rebuild the ancestor chain. The
        // highlight is cleared either way.
        items_ = fs.list_files(folder, pattern_);
    } else {
        items_ = fs.list_folders(folder);
        ancestors_ = folders_from_root(folder);
    }
    list_index_ = -1;
}

void Control::set_path(std::string_view folder) {
    const auto& paths = form_.runtime().paths;
    // A bare drive ("c:") opens that drive's current folder.
    std::string full = paths.to_windows(paths.to_native(folder));
    // Checked before the reload, so a missing folder leaves the entries and path_ untouched.
    if (!form_.runtime().fs.folder_exists(full)) rt::raise(rt::kPathNotFound);
    reload_entries(full);
    // Change is raised only when the resolved folder differs. Opening the same folder again
    // re-reads the entries and tells the backend, but raises no Change.
    const bool moved = full != path_;
    path_ = std::move(full);
    changed(Property::Path);
    if (moved) form_.raise_change(*this);
}

void Control::refresh() {
    if ((spec_.kind == Kind::FolderList || spec_.kind == Kind::FileList) && !path_.empty()) {
        // A folder that can no longer be read leaves the list empty instead of raising, and the
        // backend is told that all rows changed.
        try {
            reload_entries(path_);
        } catch (const rt::RuntimeError&) {
            items_.clear();
        }
        changed(Property::Items);
    }
    form_.backend().repaint(*this);
}

void Control::press() { form_.raise_click(*this); }

long SendMessageA(Control& control, unsigned message, std::uintptr_t wparam, const void* lparam) {
    // Only LB_SETTABSTOPS sent to a list box acts. wparam is the count of stops, and lparam points
    // to that many 32-bit integers.
    if (message != kLbSetTabStops || control.kind() != Kind::ListBox) return 0;
    if (wparam == 0) {
        control.set_tab_stops({});
        return 1;
    }
    // A nonzero count with no array returns 0 and keeps the current stops.
    if (lparam == nullptr) return 0;
    const auto* stops = static_cast<const std::int32_t*>(lparam);
    control.set_tab_stops(std::vector<int>(stops, stops + wparam));
    return 1;
}

}  // namespace tk
