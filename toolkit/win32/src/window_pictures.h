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
    int rows_shown = 0;         // the window's own picture: the client area's height
};

std::vector<PictureDrawn> pictures_drawn(const Form& form, const Scale& scale);

// Whether an opaque stretched image covers the whole client area (the
// window's own picture is then never seen).
bool client_area_covered(const Form& form);

// The rows of the window's own picture (drawn from the top left) that the
// client area shows.
int form_picture_rows(const Form& form, const Scale& scale);

}  // namespace tk::win32
