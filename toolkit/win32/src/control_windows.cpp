/*
 * Creates a control's child window from its table row. kind_of maps each control kind to a window
 * class, style and extended style. create_control_window then adds visibility, enabled state and
 * the command id, sizes a drop-down list, sets the font and sets the folder-list row height. A
 * kind with no class, the timer, gets no window.
 */
#include "control_windows.h"

#include <algorithm>

#include "button_drawing.h"
#include "scene.h"

namespace tk::win32 {

namespace {

struct WindowKind {
    const char* window_class;
    DWORD style;
    DWORD ex_style;
};

// LBS_NOINTEGRALHEIGHT keeps a list at exactly its table height instead of rounding it to whole
// rows.
WindowKind kind_of(const Control& c) {
    const ControlSpec& spec = c.spec();
    // Lists keep the model's order: the model sorts as the platform does.
    constexpr DWORD kList = WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS;
    switch (c.kind()) {
        case Kind::Button: return {"BUTTON", (draws_own_button(c) ? BS_OWNERDRAW : BS_PUSHBUTTON) | BS_NOTIFY, 0};
        case Kind::Label:
        case Kind::Image: return {"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0};
        case Kind::ListBox:
        case Kind::FileList: return {"LISTBOX", kList, WS_EX_CLIENTEDGE};
        // Folder lists are owner-drawn with fixed rows but keep their strings, which
        // draw_folder_row reads back with LB_GETTEXT.
        case Kind::FolderList: return {"LISTBOX", kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, WS_EX_CLIENTEDGE};
        case Kind::DriveList: return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0};
        case Kind::TextBox: {
            DWORD style = ES_AUTOHSCROLL | ES_NOHIDESEL;
            // A multiline box replaces the single-line style, dropping ES_AUTOHSCROLL so that its
            // lines wrap.
            if (spec.multiline) style = ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
            if (spec.vscroll) style |= WS_VSCROLL;
            return {"EDIT", style, WS_EX_CLIENTEDGE};
        }
        case Kind::Timer: break;
    }
    // A timer returns a null class, so create_control_window returns null for it.
    return {nullptr, 0, 0};
}

}  // namespace

RECT control_rect(const Control& c, const Scale& scale) {
    return scale.rect(c.left(), c.top(), c.width(), c.height());
}

HWND create_control_window(HWND parent, const Control& c, int id, RECT area, Fonts& fonts) {
    const WindowKind kind = kind_of(c);
    if (kind.window_class == nullptr) return nullptr;
    int height = area.bottom - area.top;
    // A drop-down list's height is its field and its open list together.
    if (c.kind() == Kind::DriveList) height = std::max(height, 1) * 8;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    if (c.visible()) style |= WS_VISIBLE;
    if (!c.enabled()) style |= WS_DISABLED;
    // Only buttons and text boxes get their caption as window text; labels and images are
    // owner-drawn.
    const std::string text = c.kind() == Kind::Button || c.kind() == Kind::TextBox ? c.caption() : std::string();
    // The id passed as the menu handle becomes the control identifier that the parent's WM_COMMAND
    // and WM_DRAWITEM messages carry.
    HWND window = CreateWindowExA(kind.ex_style, kind.window_class, text.c_str(), style, area.left, area.top,
                                  area.right - area.left, height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                  nullptr);
    if (window == nullptr) return nullptr;
    if (!lies_behind(c.kind())) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.get(c.font())), FALSE);
    // Sets the row height that draw_folder_row uses to centre its 11-pixel glyph.
    if (c.kind() == Kind::FolderList) SendMessageA(window, LB_SETITEMHEIGHT, 0, kFolderRowHeight);
    return window;
}

}  // namespace tk::win32
