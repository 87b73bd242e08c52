#pragma once
// What lies behind the window's controls, painted by the window itself:
// its back colour and picture, then the labels and images back to front,
// so a transparent label shows whatever lies behind it. The label and image
// windows copy their part of it.
#include <windows.h>

#include "bitmaps.h"
#include "fonts.h"
#include "scale.h"

namespace tk {
class Form;
class Control;
}  // namespace tk

namespace tk::win32 {

bool lies_behind(Kind kind);  // labels and images

// Labels that size to their text take the size of their text, in pixels.
RECT label_rect(HDC dc, const Control& label, const Scale& scale, Fonts& fonts);

struct SceneTools {
    const Scale& scale;
    Fonts& fonts;
    PictureCache& pictures;
};

void paint_scene(HDC dc, const Form& form, const SceneTools& tools);

}  // namespace tk::win32
