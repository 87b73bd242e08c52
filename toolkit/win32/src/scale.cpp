#include "scale.h"

#include <cmath>

namespace tk::win32 {

Scale::Scale() {
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi_ <= 0) dpi_ = 96;
}

int Scale::pixels(double twips) const { return static_cast<int>(std::lround(twips * dpi_ / 1440.0)); }

// Edges are rounded, not sizes, so controls that meet in twips meet in pixels.
RECT Scale::rect(double left, double top, double width, double height) const {
    return RECT{pixels(left), pixels(top), pixels(left + width), pixels(top + height)};
}

}  // namespace tk::win32
