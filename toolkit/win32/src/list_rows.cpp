/*
 * Fills list boxes and drive combo boxes from their model control and keeps their highlight in
 * step with the model. A folder list shows rows_above_items rows, for the root and each folder
 * down to the opened one, before its subfolder items. Every conversion between a model index and a
 * row therefore adds or subtracts that count.
 */
#include "list_rows.h"

#include "toolkit/form.h"

namespace tk::win32 {

namespace {

// The name shown for an ancestor: the root as written, else the last name.
std::string ancestor_name(const std::vector<std::string>& ancestors, std::size_t i) {
    // Example: the root "c:\" is kept whole, and "c:\work" shows as "work".
    const std::string& path = ancestors[i];
    const auto slash = path.find_last_of('\\');
    return i == 0 || slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int rows_above_items(const Control& list) {
    return list.kind() == Kind::FolderList ? static_cast<int>(list.ancestors().size()) : 0;
}

void show_all_rows(HWND window, const Control& list) {
    // One repaint for the whole list, not one per row.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    SendMessageA(window, LB_RESETCONTENT, 0, 0);
    // Ancestor rows go first, then the items, which is the order rows_above_items counts on.
    if (list.kind() == Kind::FolderList)
        for (std::size_t i = 0; i < list.ancestors().size(); ++i)
            SendMessageA(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ancestor_name(list.ancestors(), i).c_str()));
    for (const auto& item : list.items()) SendMessageA(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    show_highlight(window, list);
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint by itself, hence the invalidation.
    InvalidateRect(window, nullptr, TRUE);
}

void show_highlight(HWND window, const Control& list) {
    const int index = list.list_index();
    // Index -1 clears a plain list's highlight. In a folder list it lands on the row just above
    // the items, which is the opened folder: with 3 ancestor rows, -1 gives row 2 and 0 gives row
    // 3.
    const int row = index == -1 && list.kind() != Kind::FolderList ? -1 : rows_above_items(list) + index;
    SendMessageA(window, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void insert_row(HWND window, const Control& list, int item) {
    const std::string& text = list.items()[static_cast<std::size_t>(item)];
    SendMessageA(window, LB_INSERTSTRING, static_cast<WPARAM>(rows_above_items(list) + item),
                 reinterpret_cast<LPARAM>(text.c_str()));
}

void replace_row(HWND window, const Control& list, int item) {
    const int row = rows_above_items(list) + item;
    // Deleting the row drops its highlight, so the highlight is noted first and set again on the
    // new row.
    const bool highlighted = SendMessageA(window, LB_GETCURSEL, 0, 0) == row;
    SendMessageA(window, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    insert_row(window, list, item);
    if (highlighted) SendMessageA(window, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void show_tab_stops(HWND window, const Control& list) {
    const auto& stops = list.tab_stops();
    // With no stops the count is 0 and no array is passed, which gives the list box its default
    // stops.
    SendMessageA(window, LB_SETTABSTOPS, stops.size(), stops.empty() ? 0 : reinterpret_cast<LPARAM>(stops.data()));
    InvalidateRect(window, nullptr, TRUE);
}

std::vector<std::string> drive_names(const Control& drive_list) {
    std::vector<std::string> names;
    // Each drive letter becomes a name such as "c:".
    for (char letter : drive_list.form().runtime().paths.drives()) names.push_back(std::string(1, letter) + ":");
    return names;
}

void show_drives(HWND window, const Control& drive_list) {
    SendMessageA(window, CB_RESETCONTENT, 0, 0);
    for (const auto& name : drive_names(drive_list))
        SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    show_chosen_drive(window, drive_list);
}

void show_chosen_drive(HWND window, const Control& drive_list) {
    const auto names = drive_names(drive_list);
    // A model drive that matches no name leaves the combo box's current choice as it is.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == drive_list.drive()) SendMessageA(window, CB_SETCURSEL, i, 0);
}

FolderRow folder_row(const Control& folder_list, int row) {
    const int above = rows_above_items(folder_list);
    // Example with 3 rows above: rows 0 to 2 are open folders at depths 0 to 2, and every later
    // row is a subfolder at depth 3.
    if (row < above) return {row, true};
    return {above, false};
}

}  // namespace tk::win32
