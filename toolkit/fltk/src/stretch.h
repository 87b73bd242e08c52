#pragma once
// A picture stretched (or shrunk) to another size, each pixel mixed from
// the four around its place in the original (bilinear), in whole numbers:
// several times quicker than FLTK's own scaling of RGB images, which the
// window waits for when it first shows a stretched picture.
#include <memory>

#include <FL/Fl_RGB_Image.H>

namespace tk::fltk {

// `image` at w x h (w, h > 0); its depth and its colours are kept.
std::unique_ptr<Fl_RGB_Image> stretched_bilinear(const Fl_RGB_Image& image, int w, int h);

}  // namespace tk::fltk
