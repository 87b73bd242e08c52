#pragma once
// A button whose table gives it a back colour: the platform's push button
// frame over that colour (a plain button has the platform's colour only).
#include <windows.h>

#include "toolkit/control.h"

namespace tk::win32 {

bool draws_own_button(const Control& button);
void draw_button(const DRAWITEMSTRUCT& item, const Control& button, HFONT font);

}  // namespace tk::win32
