#pragma once
// Pictures as bitmaps: decoded once, and stretched once per size drawn.
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "toolkit/types.h"

namespace tk::win32 {

// A 32-bit top-down DIB section, premultiplied where it has alpha.
struct Bitmap {
    HBITMAP handle = nullptr;
    void* bits = nullptr;  // its pixels, rows of width x 4 bytes
    int width = 0, height = 0;
    bool alpha = false;  // drawn with AlphaBlend
    Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();
};

// Decodes JPEG, GIF and BMP with the platform's picture loader (a large
// JPEG of ours in two halves at once), PNG with GDI+. Null for bytes that
// are not a picture.
std::unique_ptr<Bitmap> decode_picture(const Picture& picture);

class PictureCache {
public:
    // Thread-safe: the pictures may be decoded on a second thread while the
    // program loads.
    const Bitmap* decoded(const Picture& picture);
    // The picture stretched to width x height, halftoned (no streaks when
    // scaled down).
    const Bitmap* stretched(const Picture& picture, int width, int height);

private:
    using Key = const unsigned char*;
    std::mutex mutex_;
    std::map<Key, std::unique_ptr<Bitmap>> decoded_;
    std::map<std::tuple<Key, int, int>, std::unique_ptr<Bitmap>> stretched_;
};

// Draws a bitmap at its own size (with its alpha where it has one).
void draw_bitmap(HDC target, const Bitmap& bitmap, int x, int y);

}  // namespace tk::win32
