// Navigation keys on the focused control: lists move their highlight, drive
// lists choose the previous or next drive at once.
#include <algorithm>
#include <cmath>

#include "toolkit/form.h"

namespace tk {

int Backend::list_rows_shown(const Control& list) {
    // A row is about the font's height and a little; the frame takes a few pixels.
    const double row_twips = list.font().size * 20 * 1.2 + kTwipsPerPixel;
    const double inner_twips = list.height() - 4 * kTwipsPerPixel;
    return std::max(1, static_cast<int>(std::floor(inner_twips / row_twips)));
}

void Form::user_nav_key(NavKey key) {
    dispatch([&] {
        if (focus_ == nullptr) return;
        switch (focus_->kind()) {
            case Kind::ListBox:
            case Kind::FileList:
            case Kind::FolderList: move_highlight(*focus_, key); break;
            case Kind::DriveList: step_drive(*focus_, key); break;
            default: break;
        }
    });
}

void Form::move_highlight(Control& list, NavKey key) {
    const int first = list.first_list_index();
    const int last = list.list_count() - 1;
    if (last < first) return;
    const int page = std::max(1, backend_.list_rows_shown(list) - 1);
    // Without a highlight every key starts from just before the first row.
    const int at = list.list_index() < first ? first - 1 : list.list_index();
    int to = at;
    switch (key) {
        case NavKey::Up: to = at - 1; break;
        case NavKey::Down: to = at + 1; break;
        case NavKey::Home: to = first; break;
        case NavKey::End: to = last; break;
        case NavKey::PageUp: to = at - page; break;
        case NavKey::PageDown: to = at + page; break;
    }
    to = std::clamp(to, first, last);
    if (to != list.list_index()) list.set_list_index(to);
}

void Form::step_drive(Control& drive_list, NavKey key) {
    if (key != NavKey::Up && key != NavKey::Down) return;
    const std::vector<char> drives = runtime_.paths.drives();
    const char current = drive_list.drive().empty() ? 0 : drive_list.drive()[0];
    const auto it = std::find(drives.begin(), drives.end(), current);
    if (it == drives.end()) return;
    const auto to = key == NavKey::Up ? (it == drives.begin() ? it : it - 1) : it + 1;
    if (to == drives.end() || to == it) return;
    drive_list.set_drive(std::string(1, *to) + ":");
}

}  // namespace tk
