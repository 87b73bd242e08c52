#include "picture_decode.h"

#include <FL/Fl_PNG_Image.H>

#include "jpeg_decode.h"

namespace tk {

bool jpeg_decodes(const unsigned char* data, std::size_t size) {
    // The smallest scale is enough to prove the rest of the bytes.
    return fltk::decode_jpeg_at_least(data, size, 1, 1) != nullptr;
}

bool png_decodes(const unsigned char* data, std::size_t size, int& width, int& height) {
    Fl_PNG_Image image(nullptr, data, static_cast<int>(size));
    if (image.fail() || image.w() <= 0) return false;
    width = image.w();
    height = image.h();
    return true;
}

}  // namespace tk
