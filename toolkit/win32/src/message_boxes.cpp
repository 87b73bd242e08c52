#include "message_boxes.h"

#include <cstring>

namespace tk::win32 {

Answer show_message_box(HWND owner, const std::string& text, Buttons buttons, const std::string& title) {
    const UINT style = buttons == Buttons::YesNo ? MB_YESNO | MB_DEFBUTTON2 : MB_OK;
    switch (MessageBoxA(owner, text.c_str(), title.c_str(), style | MB_SETFOREGROUND)) {
        case IDYES: return Answer::Yes;
        case IDOK: return Answer::Ok;
        case IDNO: return Answer::No;
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

void close_message_boxes() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            char name[16] = {};
            // The platform's dialog class: a message box.
            if (GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, "#32770") == 0)
            {
                EndDialog(window, IDCANCEL);
                // The box's loop sees that it ended with its next message.
                PostMessageA(window, WM_NULL, 0, 0);
            }
            return TRUE;
        },
        0);
}

}  // namespace tk::win32
