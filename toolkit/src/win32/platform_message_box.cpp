#include "platform_message_box.h"

namespace tk {

Answer platform_message_box(HWND owner, const std::string& text, Buttons buttons, const std::string& title) {
    const UINT style = buttons == Buttons::YesNo ? MB_YESNO | MB_DEFBUTTON2 : MB_OK;
    switch (MessageBoxA(owner, text.c_str(), title.c_str(), style | MB_SETFOREGROUND)) {
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        case IDOK: return Answer::Ok;
        // Closed without an answer (the program ended): the default button.
        default: return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

}  // namespace tk
