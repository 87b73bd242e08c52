#pragma once
// Decoded pictures and their scaled copies, made once per size.
#include <map>
#include <memory>
#include <utility>

#include <FL/Fl_RGB_Image.H>

#include "toolkit/types.h"

namespace tk::fltk {

class PictureImage {
public:
    explicit PictureImage(const Picture& picture);
    bool valid() const { return decoded_ != nullptr; }
    int width() const;
    int height() const;
    // The picture stretched to w x h (the decoded picture itself at its own size).
    Fl_Image* stretched(int w, int h);
    // The top-left w x h of the picture at its own size.
    Fl_Image* top_left(int w, int h);

private:
    Picture picture_;  // keeps loaded bytes alive while the cache holds them
    std::unique_ptr<Fl_RGB_Image> decoded_;
    std::map<std::pair<int, int>, std::unique_ptr<Fl_Image>> stretched_;
    std::map<std::pair<int, int>, std::unique_ptr<Fl_Image>> cropped_;
};

// Every picture the window shows, decoded once.
class PictureCache {
public:
    PictureImage& get(const Picture& picture);

private:
    std::map<std::pair<const unsigned char*, std::size_t>, std::unique_ptr<PictureImage>> images_;
};

}  // namespace tk::fltk
