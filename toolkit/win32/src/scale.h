#pragma once
// Twips to pixels at the screen's resolution.
#include <windows.h>

#include "toolkit/types.h"

namespace tk::win32 {

class Scale {
public:
    Scale();  // the screen's resolution
    explicit Scale(int dots_per_inch) : dpi_(dots_per_inch) {}
    int dpi() const { return dpi_; }
    int pixels(double twips) const;
    double twips(int pixels) const { return pixels * 1440.0 / dpi_; }
    RECT rect(double left, double top, double width, double height) const;

private:
    int dpi_;
};

}  // namespace tk::win32
