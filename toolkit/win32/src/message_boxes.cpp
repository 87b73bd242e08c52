#include "message_boxes.h"

#include <cstring>

namespace tk::win32 {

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
