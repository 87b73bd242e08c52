#pragma once
// The platform's message box: exact title, the text's CR and LF line breaks
// as they are, OK or Yes/No with No the default.
#include <windows.h>

#include <string>

#include "toolkit/types.h"

namespace tk {

Answer platform_message_box(HWND owner, const std::string& text, Buttons buttons, const std::string& title);

}  // namespace tk
