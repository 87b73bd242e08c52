#pragma once
// Message boxes are the platform's own (platform_message_box); the
// program's end closes those still open.
#include <windows.h>

namespace tk::win32 {

// Closes every message box this thread has open (the program ended while
// one was open): each returns as if its default button was chosen.
void close_message_boxes();

}  // namespace tk::win32
