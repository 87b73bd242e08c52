#pragma once
// The pictures a window's first paint draws, at the sizes drawn.
#include <vector>

#include "scale.h"
#include "toolkit/types.h"

namespace tk {
class Form;
}

namespace tk::win32 {

struct PictureDrawn {
    Picture picture;
    bool stretched = false;
    int width = 0, height = 0;  // when stretched
};

std::vector<PictureDrawn> pictures_drawn(const Form& form, const Scale& scale);

// Whether an opaque stretched image covers the whole client area (the
// window's own picture is then never seen).
bool client_area_covered(const Form& form);

}  // namespace tk::win32
