#pragma once
// The platform's message box: exact title, the text's CR and LF line breaks
// as they are, OK or Yes/No with No the default.
#include <windows.h>

#include <string>

#include "toolkit/types.h"

namespace tk::win32 {

Answer show_message_box(HWND owner, const std::string& text, Buttons buttons, const std::string& title);

// Closes every message box this thread has open (the program ended while
// one was open): each returns as if its default button was chosen.
void close_message_boxes();

}  // namespace tk::win32
