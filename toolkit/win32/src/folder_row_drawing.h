#pragma once
// A folder list's row: indented by its depth, a folder glyph (open for the
// opened folder and the ones above it), then its name.
#include <windows.h>

#include "toolkit/control.h"

namespace tk::win32 {

void draw_folder_row(const DRAWITEMSTRUCT& item, const Control& folder_list, COLORREF back);

}  // namespace tk::win32
