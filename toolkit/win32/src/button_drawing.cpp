/*
 * Paints an owner-drawn push button for a button whose table row gives a back colour. It draws the
 * platform frame (sunken when pressed), fills the frame's inside with that colour, and centres the
 * caption on one line in grey when disabled, otherwise in the fore colour or the system button
 * text colour. A focus rectangle is added when the button has focus.
 */
#include "button_drawing.h"

#include "colors.h"

namespace tk::win32 {

// Only buttons with a back colour in their spec are owner-drawn; create_control_window gives these
// BS_OWNERDRAW.
bool draws_own_button(const Control& button) { return button.kind() == Kind::Button && button.spec().back; }

void draw_button(const DRAWITEMSTRUCT& item, const Control& button, HFONT font) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    DrawFrameControl(dc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    RECT inside = area;
    // The fill stays two pixels inside the frame so the frame's edges remain visible.
    InflateRect(&inside, -2, -2);
    HBRUSH back = CreateSolidBrush(to_colorref(*button.spec().back));
    FillRect(dc, &inside, back);
    DeleteObject(back);
    // A pressed button's caption moves one pixel down and right.
    if (pressed) OffsetRect(&inside, 1, 1);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled               ? GetSysColor(COLOR_GRAYTEXT)
                     : button.spec().fore ? to_colorref(*button.spec().fore)
                                          : GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, button.caption().c_str(), static_cast<int>(button.caption().size()), &inside,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = area;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace tk::win32
