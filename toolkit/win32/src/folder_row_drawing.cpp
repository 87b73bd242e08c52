/*
 * Paints one owner-drawn row of a folder list. The row is filled with the highlight or back
 * colour. A folder glyph is drawn, indented by the row's depth and shown open or closed. The row's
 * own list box text sits right of the glyph, with a focus rectangle over the whole row when it has
 * focus.
 */
#include "folder_row_drawing.h"

#include <string>

#include "folder_row_layout.h"
#include "list_rows.h"

namespace tk::win32 {

namespace {

using folder_row::kIconGap;
using folder_row::kIconWidth;
using folder_row::kIndentPerLevel;
using folder_row::kTextPadding;

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    const RECT area{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void frame(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    const RECT area{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &area, brush);
    DeleteObject(brush);
}

// Draws a 14 x 11 pixel folder with a tab on top. An open folder also gets a lighter front panel.
void draw_glyph(HDC dc, int left, int top, bool open) {
    const COLORREF outline = RGB(128, 96, 0);
    fill(dc, left + 1, top, left + 6, top + 3, RGB(255, 214, 90));  // the tab
    fill(dc, left, top + 2, left + 14, top + 11, RGB(255, 214, 90));
    frame(dc, left, top + 2, left + 14, top + 11, outline);
    frame(dc, left + 1, top, left + 7, top + 3, outline);
    if (open) {
        fill(dc, left + 3, top + 5, left + 14, top + 10, RGB(255, 236, 160));
        frame(dc, left + 3, top + 5, left + 14, top + 11, outline);
    }
}

}  // namespace

void draw_folder_row(const DRAWITEMSTRUCT& item, const Control& folder_list, COLORREF back) {
    // The list sends item -1 when it has no rows, and there is nothing to paint then.
    if (item.itemID == static_cast<UINT>(-1)) return;
    HDC dc = item.hDC;
    const RECT& area = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HBRUSH brush = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : back);
    FillRect(dc, &area, brush);
    DeleteObject(brush);

    const FolderRow row = folder_row(folder_list, static_cast<int>(item.itemID));
    // The glyph moves right by one indent per depth level past the padding.
    const int left = area.left + kTextPadding + row.depth * kIndentPerLevel;
    // Centres the 11-pixel glyph vertically; in a 16-pixel row it sits 2 pixels below the top.
    draw_glyph(dc, left, area.top + (area.bottom - area.top - 11) / 2, row.open);

    const auto length = SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
    // The buffer holds exactly the text length reported; an empty or failed length leaves the text
    // empty.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    RECT text_area = area;
    text_area.left = left + kIconWidth + kIconGap;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DT_NOPREFIX shows an ampersand in a folder name as itself instead of as an underline marker.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &text_area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &area);
}

}  // namespace tk::win32
