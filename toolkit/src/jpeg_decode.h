#pragma once
// JPEG pictures decoded straight from their bytes, reading no further than
// the length given, at the smallest DCT scale that still covers the size
// they are drawn at. (In tk::fltk: what they decode to are FLTK images.)
#include <cstddef>
#include <memory>

#include <FL/Fl_RGB_Image.H>

namespace tk::fltk {

// The smallest n (1..8) for which a width x height picture decoded at n/8
// is still at least want_w x want_h; 8 when even its own size is smaller.
int jpeg_scale_eighths(int width, int height, int want_w, int want_h);

// The picture at the smallest scale at least want_w x want_h.
// Null when the bytes are not a complete, decodable JPEG.
std::unique_ptr<Fl_RGB_Image> decode_jpeg_at_least(const unsigned char* data, std::size_t size, int want_w,
                                                   int want_h);

// The top-left keep_w x keep_h of the picture at its own size (less where
// the picture is smaller); rows below them are never decoded.
std::unique_ptr<Fl_RGB_Image> decode_jpeg_top_left(const unsigned char* data, std::size_t size, int keep_w,
                                                   int keep_h);

}  // namespace tk::fltk
