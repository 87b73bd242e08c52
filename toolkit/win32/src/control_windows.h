#pragma once
// A control's own window: the platform's STATIC, BUTTON, LISTBOX, COMBOBOX
// or EDIT, styled from its table row.
#include <windows.h>

#include "fonts.h"
#include "scale.h"
#include "toolkit/control.h"

namespace tk::win32 {

// Command identifiers: the control's place in the table plus this.
inline constexpr int kFirstControlId = 100;

// Null for a timer (it has no window).
HWND create_control_window(HWND parent, const Control& control, int id, RECT area, Fonts& fonts);

// Where the control lies in the client area (labels sized to their text
// are the scene's business; this is the table's rectangle).
RECT control_rect(const Control& control, const Scale& scale);

// Folder list rows: high enough for the folder glyph.
inline constexpr int kFolderRowHeight = 16;

}  // namespace tk::win32
