#pragma once
// A list control's rows from the model: list boxes and file lists show the
// items; folder lists the folders from the root down to the opened one,
// then its subfolders; drive lists the drives.
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk::win32 {

// Folder list rows above the subfolders (the opened folder and its
// ancestors); 0 for other lists. A list index is the row minus this.
int rows_above_items(const Control& list);

void show_all_rows(HWND window, const Control& list);
void show_highlight(HWND window, const Control& list);
void insert_row(HWND window, const Control& list, int item);
void replace_row(HWND window, const Control& list, int item);
void show_tab_stops(HWND window, const Control& list);

// Drive lists: "c:" for each drive, and the model's drive chosen.
std::vector<std::string> drive_names(const Control& drive_list);
void show_drives(HWND window, const Control& drive_list);
void show_chosen_drive(HWND window, const Control& drive_list);

// Folder lists: the depth of a row and whether it is an opened folder.
struct FolderRow {
    int depth = 0;
    bool open = false;
};
FolderRow folder_row(const Control& folder_list, int row);

}  // namespace tk::win32
