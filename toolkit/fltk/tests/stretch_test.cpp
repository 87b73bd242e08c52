// The bilinear stretch of decoded pictures: pixel centres map onto pixel
// centres, the edges are kept, and the depth with them. No display needed.
#include <gtest/gtest.h>

#include <vector>

#include "stretch.h"

namespace {

struct StretchCase {
    const char* name;
    std::vector<unsigned char> pixels;  // one row, depth 1
    int to;
    std::vector<unsigned char> expected;
};

TEST(StretchBilinear, OneRowAtAnotherWidth) {
    const StretchCase cases[] = {
        {"same size", {3, 200, 17}, 3, {3, 200, 17}},
        {"twice as wide", {0, 255}, 4, {0, 64, 191, 255}},
        {"half as wide", {0, 100, 200, 255}, 2, {50, 228}},
        {"one pixel", {90}, 3, {90, 90, 90}},
    };
    for (const auto& c : cases) {
        const Fl_RGB_Image row(c.pixels.data(), static_cast<int>(c.pixels.size()), 1, 1);
        const auto out = tk::fltk::stretched_bilinear(row, c.to, 1);
        ASSERT_EQ(out->w(), c.to) << c.name;
        const auto* p = reinterpret_cast<const unsigned char*>(out->data()[0]);
        EXPECT_EQ(std::vector<unsigned char>(p, p + c.to), c.expected) << c.name;
    }
}

// Rows mix as columns do; every channel of an RGBA picture is kept apart.
TEST(StretchBilinear, ColumnsAndChannels) {
    const unsigned char pixels[] = {
        10, 20, 30, 255, 10, 20, 30, 255,  // top row
        50, 60, 70, 0,   50, 60, 70, 0,    // bottom row
    };
    const Fl_RGB_Image image(pixels, 2, 2, 4);
    const auto out = tk::fltk::stretched_bilinear(image, 3, 4);
    ASSERT_EQ(out->w(), 3);
    ASSERT_EQ(out->h(), 4);
    ASSERT_EQ(out->d(), 4);
    const auto* p = reinterpret_cast<const unsigned char*>(out->data()[0]);
    const unsigned char expected_rows[4][4] = {{10, 20, 30, 255}, {20, 30, 40, 191}, {40, 50, 60, 64}, {50, 60, 70, 0}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(p[(y * 3 + x) * 4 + k], expected_rows[y][k]) << y << "," << x << "," << k;
}

}  // namespace
