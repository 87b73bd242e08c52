// The cloud drawn small is decoded from its small rendition, and looks as
// the whole picture stretched to that size does.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "bitmaps.h"
#include "picture_renditions.h"
#include "pictures/pictures.h"
#include "toolkit/builtin_pictures.h"

namespace {

// Each case is one call to smaller_rendition: the drawn size asked for, and whether a rendition is
// expected.
struct RenditionCase {
    const char* name;
    tk::Picture picture;
    int width, height;
    bool smaller;  // decoded from the small rendition
};

TEST(PictureRenditions, TheSmallCloudStandsInOnlyWhereItIsLargeEnough) {
    // The cases probe the boundary. Exactly the rendition's own size is served by it, one column
    // or one row beyond is not, and a picture other than the cloud never is.
    const RenditionCase cases[] = {
        {"selector's image", tk::cloud_picture(), 615, 305, true},
        {"updater's image", tk::cloud_picture(), 178, 160, true},
        {"the rendition's own size", tk::cloud_picture(), pictures::kCloudSmallWidth, pictures::kCloudSmallHeight,
         true},
        {"one column wider", tk::cloud_picture(), pictures::kCloudSmallWidth + 1, 100, false},
        {"one row taller", tk::cloud_picture(), 100, pictures::kCloudSmallHeight + 1, false},
        {"another picture", tk::sunset_picture(), 100, 100, false},
    };
    for (const auto& c : cases) {
        const auto rendition = tk::win32::smaller_rendition(c.picture, c.width, c.height);
        ASSERT_EQ(rendition.has_value(), c.smaller) << c.name;
        if (!rendition) continue;
        // A rendition is accepted only if it is at least the drawn size in both directions, so
        // drawing from it can only shrink it or keep its size.
        EXPECT_GE(rendition->width, c.width) << c.name;
        EXPECT_GE(rendition->height, c.height) << c.name;
        // This compares the data pointer, not the bytes: the rendition must be the built-in small
        // cloud itself.
        EXPECT_EQ(rendition->data, pictures::cloud_small_jpeg().data) << c.name;
    }
}

// The whole picture, decoded and stretched with halftone.
std::unique_ptr<tk::win32::Bitmap> whole_stretched(const tk::Picture& picture, int width, int height) {
    const auto whole = tk::win32::decode_picture(picture);
    if (!whole) return nullptr;
    BITMAPINFO info{};
    // This builds a top-down 32-bit DIB of the target size, so its rows line up with the drawn
    // bitmap's rows byte for byte.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    auto out = std::make_unique<tk::win32::Bitmap>();
    out->handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &out->bits, nullptr, 0);
    out->width = width;
    out->height = height;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ old_from = SelectObject(from, whole->handle);
    HGDIOBJ old_to = SelectObject(to, out->handle);
    // HALFTONE averages source pixels when shrinking, which produces the reference image the
    // cache's result is measured against.
    SetStretchBltMode(to, HALFTONE);
    StretchBlt(to, 0, 0, width, height, from, 0, 0, whole->width, whole->height, SRCCOPY);
    SelectObject(from, old_from);
    SelectObject(to, old_to);
    DeleteDC(from);
    DeleteDC(to);
    GdiFlush();
    return out;
}

TEST(PictureRenditions, TheCloudDrawnSmallLooksAsTheWholePictureStretched) {
    const tk::Picture cloud = tk::cloud_picture();
    for (const auto& [width, height] : {std::pair{615, 305}, std::pair{178, 160}}) {
        // A fresh cache is made for each size, so no bitmap made for the previous size can be
        // returned.
        tk::win32::PictureCache cache;
        const tk::win32::Bitmap* drawn = cache.stretched(cloud, width, height);
        ASSERT_NE(drawn, nullptr);
        const auto expected = whole_stretched(cloud, width, height);
        ASSERT_NE(expected, nullptr);
        GdiFlush();
        const auto* a = static_cast<const unsigned char*>(drawn->bits);
        const auto* b = static_cast<const unsigned char*>(expected->bits);
        long total = 0;
        int worst = 0;
        for (int i = 0; i < width * height * 4; ++i) {
            // Every fourth byte is the unused alpha byte of a 32-bit BI_RGB pixel and is skipped.
            // That is why the mean divides by three channels per pixel.
            if (i % 4 == 3) continue;
            const int off = std::abs(int(a[i]) - int(b[i]));
            total += off;
            worst = std::max(worst, off);
        }
        // For 178x160 the divisor is 178*160*3 = 85440 channel values.
        const double mean = double(total) / (width * height * 3);
        EXPECT_LT(mean, 3.0) << width << "x" << height;  // a shifted or wrong picture is far off
        // A single channel may differ by up to 63. This allows local resampling differences, while
        // the mean must still stay below 3.
        EXPECT_LT(worst, 64) << width << "x" << height;
    }
}

}  // namespace
