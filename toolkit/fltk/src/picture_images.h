#pragma once
// Pictures decoded when first drawn, once per size they are drawn at.
#include <map>
#include <memory>
#include <utility>

#include <FL/Fl_RGB_Image.H>

#include "toolkit/types.h"

namespace tk::fltk {

class PictureImage {
public:
    explicit PictureImage(const Picture& picture);
    // The picture stretched to w x h; null when it cannot be decoded.
    Fl_Image* stretched(int w, int h);
    // The top-left w x h of the picture at its own size (less where the
    // picture is smaller); null when it cannot be decoded.
    Fl_Image* top_left(int w, int h);
    // Every pixel it draws hides what lies behind.
    bool opaque() const { return picture_.format == Picture::Format::Jpeg; }
    // Its own size as the picture's header gives it (0 when unknown).
    int width() const { return picture_.width; }
    int height() const { return picture_.height; }

private:
    using Sizes = std::map<std::pair<int, int>, std::unique_ptr<Fl_Image>>;
    Fl_RGB_Image* whole();

    Picture picture_;  // keeps loaded bytes alive while the cache holds them
    // Formats other than JPEG are decoded whole, once.
    bool whole_tried_ = false;
    std::unique_ptr<Fl_RGB_Image> whole_;
    // A null entry remembers a picture that failed to decode at that size.
    Sizes stretched_;
    Sizes cropped_;
};

// Every picture the window shows, by its bytes.
class PictureCache {
public:
    PictureImage& get(const Picture& picture);

private:
    std::map<std::pair<const unsigned char*, std::size_t>, std::unique_ptr<PictureImage>> images_;
};

}  // namespace tk::fltk
