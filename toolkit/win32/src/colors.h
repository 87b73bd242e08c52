/*
 * Turns a toolkit Color into the COLORREF that GDI calls take.
 */
#pragma once
#include <windows.h>

#include "toolkit/types.h"

namespace tk::win32 {

inline COLORREF to_colorref(Color c) { return RGB(c.r, c.g, c.b); }

}  // namespace tk::win32
