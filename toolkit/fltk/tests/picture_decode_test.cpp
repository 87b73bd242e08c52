// Pictures decoded at the size they are drawn at: the scale chosen, the
// decoded size and pixels, damaged bytes, and the per-size cache. No display needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image_widget.h"
#include "jpeg_decode.h"
#include "picture_images.h"
#include "toolkit/builtin_pictures.h"

namespace {

using tk::fltk::decode_jpeg_at_least;
using tk::fltk::decode_jpeg_top_left;

// ------------------------------------------------------------ scale choice

struct ScaleCase {
    int width, height;  // the picture
    int want_w, want_h; // drawn at
    // Expected numerator n of the n/8 scale. For 2380 x 2024 drawn at 615 x 305, 2/8 gives only
    // 595 wide, while 3/8 gives 893 x 759 (892.5 rounded up), so the answer is 3.
    int eighths;
};

// The table expects the smallest n from 1 to 8 at which both rounded-up sides reach the drawn
// size. When even 8/8 falls short, it expects 8, and the picture is stretched afterwards.
TEST(JpegScale, SmallestEighthStillCoveringTheDrawnSize) {
    const ScaleCase cases[] = {
        {2380, 2024, 615, 305, 3},    // the selector's image control: 2/8 is 595 wide
        {2380, 2024, 298, 253, 1},    // 1/8 is 298 x 253 exactly
        {2380, 2024, 299, 253, 2},
        {2380, 2024, 298, 254, 2},
        {2380, 2024, 2380, 2024, 8},  // own size
        {2380, 2024, 2381, 2024, 8},  // larger than the picture: own size, stretched after
        {477, 375, 571, 284, 8},
        {100, 100, 50, 50, 4},
        {100, 100, 51, 1, 5},         // 4/8 gives 50, one short
        {800, 100, 100, 100, 8},      // the short side decides
        {800, 100, 100, 13, 1},       // sides round up: 100/8 gives 13
        {9, 9, 1, 1, 1},
        {1, 1, 1, 1, 1},
    };
    // Each failure prints the picture and drawn sizes, so the failing row of the table can be
    // found.
    for (const auto& c : cases)
        EXPECT_EQ(tk::fltk::jpeg_scale_eighths(c.width, c.height, c.want_w, c.want_h), c.eighths)
            << c.width << "x" << c.height << " -> " << c.want_w << "x" << c.want_h;
}

// ---------------------------------------------------------------- decoding

std::vector<unsigned char> cloud_bytes() {
    const tk::Picture cloud = tk::cloud_picture();
    // Copied into a vector so the damaged cases can cut or edit their own bytes.
    return {cloud.data, cloud.data + cloud.size};
}

struct Mean {
    double r = 0, g = 0, b = 0;
};

// Reads data()[0] as tightly packed RGB: w*h pixels of three bytes each, with no row padding. Each
// channel is summed and then divided by the pixel count, so the image must not be empty.
Mean mean_colour(const Fl_RGB_Image& image) {
    const auto* p = reinterpret_cast<const unsigned char*>(image.data()[0]);
    const std::size_t n = static_cast<std::size_t>(image.w()) * image.h();
    Mean m;
    for (std::size_t i = 0; i < n; ++i) {
        m.r += p[3 * i];
        m.g += p[3 * i + 1];
        m.b += p[3 * i + 2];
    }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

TEST(JpegDecode, CloudAtAReducedScaleIsAtLeastTheAskedSize) {
    const auto bytes = cloud_bytes();
    // A top-left area of 1<<20 both ways is larger than the picture. It yields the whole picture
    // at its own size, which is the reference for the mean colour.
    const auto whole = decode_jpeg_top_left(bytes.data(), bytes.size(), 1 << 20, 1 << 20);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->w(), 2380);
    ASSERT_EQ(whole->h(), 2024);
    const Mean expected = mean_colour(*whole);

    // The decoded sizes follow the scale rule. 100 x 50 still takes 1/8 (298 x 253), because no
    // smaller scale exists. 1191 wide passes the 1190 of 4/8, so it takes 5/8: 1487.5 and 1265
    // give 1488 x 1265.
    const struct {
        int w, h;
        int decoded_w, decoded_h;
    } cases[] = {
        {615, 305, 893, 759},
        {298, 253, 298, 253},
        {100, 50, 298, 253},
        {1190, 1012, 1190, 1012},
        {1191, 100, 1488, 1265},
    };
    for (const auto& c : cases) {
        const auto image = decode_jpeg_at_least(bytes.data(), bytes.size(), c.w, c.h);
        ASSERT_NE(image, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(image->w(), c.decoded_w) << c.w << "x" << c.h;
        EXPECT_EQ(image->h(), c.decoded_h) << c.w << "x" << c.h;
        EXPECT_GE(image->w(), c.w);
        EXPECT_GE(image->h(), c.h);
        EXPECT_EQ(image->d(), 3);
        // The same sky, not shifted or garbled rows: the mean colour holds.
        const Mean m = mean_colour(*image);
        // A tolerance of 1.5 out of 255 per channel allows for the smoothing that scaled decoding
        // does, while still requiring the same overall colour.
        EXPECT_NEAR(m.r, expected.r, 1.5) << c.w << "x" << c.h;
        EXPECT_NEAR(m.g, expected.g, 1.5) << c.w << "x" << c.h;
        EXPECT_NEAR(m.b, expected.b, 1.5) << c.w << "x" << c.h;
    }
}

TEST(JpegDecode, TopLeftIsExactlyThoseRowsOfTheWholePicture) {
    const auto bytes = cloud_bytes();
    const auto whole = decode_jpeg_top_left(bytes.data(), bytes.size(), 1 << 20, 1 << 20);
    // 571 x 284 is smaller than the picture, so this is a crop at full scale rather than a reduced
    // decode.
    const auto part = decode_jpeg_top_left(bytes.data(), bytes.size(), 571, 284);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->w(), 571);
    ASSERT_EQ(part->h(), 284);
    const auto* a = reinterpret_cast<const unsigned char*>(whole->data()[0]);
    const auto* b = reinterpret_cast<const unsigned char*>(part->data()[0]);
    // Each image is compared at its own row stride: 2380*3 bytes for the whole picture and 571*3
    // bytes for the part. The first 571 pixels of each row must match byte for byte.
    for (int y = 0; y < 284; ++y)
        ASSERT_EQ(std::memcmp(a + static_cast<std::size_t>(y) * 2380 * 3, b + static_cast<std::size_t>(y) * 571 * 3,
                              571 * 3),
                  0)
            << "row " << y;
}

// Each case is its own exactly-sized buffer, so reading past its end shows
// under valgrind or a sanitiser.
struct BrokenCase {
    const char* name;
    std::vector<unsigned char> bytes;
};

// Builds every damaged input from the cloud bytes. These are prefixes of several lengths, a
// patterned buffer, that buffer starting with the JPEG start marker, and the cloud with its frame
// width set to zero.
std::vector<BrokenCase> broken_jpegs() {
    const auto cloud = cloud_bytes();
    auto cut = [&](std::size_t n) { return std::vector<unsigned char>(cloud.begin(), cloud.begin() + n); };
    std::vector<unsigned char> garbage(4096);
    // A fixed arithmetic pattern, so the bytes are the same on every run.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 131 + 7);
    auto marker_then_garbage = garbage;
    marker_then_garbage[0] = 0xFF;
    marker_then_garbage[1] = 0xD8;
    auto no_width = cloud;
    // Searches from offset 2, past the start marker, for the first baseline frame marker. The
    // bound i + 9 keeps i + 8 inside the buffer. If no such marker is found, this case is an
    // unchanged copy of the cloud.
    for (std::size_t i = 2; i + 9 < no_width.size(); ++i)
        if (no_width[i] == 0xFF && no_width[i + 1] == 0xC0) {  // the frame header: width at 7 and 8
            // In the frame header, after the marker come the length (2 bytes), precision (1) and
            // height (2); width is bytes 7 and 8.
            no_width[i + 7] = 0;
            no_width[i + 8] = 0;
            break;
        }
    return {
        {"two bytes", cut(2)},
        {"header only", cut(300)},
        {"cut in the middle of the scan", cut(cloud.size() / 2)},
        {"end marker missing", cut(cloud.size() - 2)},
        {"garbage", garbage},
        {"start marker then garbage", marker_then_garbage},
        {"frame of width 0", no_width},
    };
}

TEST(JpegDecode, DamagedBytesGiveNoImage) {
    for (const auto& c : broken_jpegs()) {
        // Exactly as long as the case, on the heap.
        auto* exact = static_cast<unsigned char*>(std::malloc(c.bytes.size()));
        std::memcpy(exact, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(decode_jpeg_at_least(exact, c.bytes.size(), 615, 305), nullptr) << c.name;
        EXPECT_EQ(decode_jpeg_top_left(exact, c.bytes.size(), 1 << 20, 1 << 20), nullptr) << c.name;
        std::free(exact);
    }
    // A null pointer with size 0 must also give no image.
    EXPECT_EQ(decode_jpeg_at_least(nullptr, 0, 10, 10), nullptr);
}

// ----------------------------------------------------------- picture cache

TEST(PictureImage, StretchedToTheAskedSizeOncePerSize) {
    tk::fltk::PictureImage cloud(tk::cloud_picture());
    Fl_Image* first = cloud.stretched(615, 305);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w(), 615);
    EXPECT_EQ(first->h(), 305);
    // The same size returns the same pointer, because images are kept per size. A second size gets
    // an image of its own, stretched exactly to the asked size.
    EXPECT_EQ(cloud.stretched(615, 305), first);  // not decoded again
    Fl_Image* other = cloud.stretched(178, 160);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->w(), 178);
    EXPECT_EQ(other->h(), 160);
}

// top_left never exceeds the picture's own size. Sunset asked at 600 x 400 shows 477 x 375, and
// asked at 571 x 284 keeps the height but narrows to 477. The icon asked at 20 x 40 shows 20 x 32.
TEST(PictureImage, TopLeftNeverLargerThanThePicture) {
    const struct {
        tk::Picture picture;
        int w, h;
        int shown_w, shown_h;
    } cases[] = {
        {tk::cloud_picture(), 444, 414, 444, 414},
        {tk::sunset_picture(), 571, 284, 477, 284},
        {tk::sunset_picture(), 600, 400, 477, 375},
        {tk::icon_picture(), 20, 40, 20, 32},
    };
    for (const auto& c : cases) {
        tk::fltk::PictureImage image(c.picture);
        Fl_Image* shown = image.top_left(c.w, c.h);
        ASSERT_NE(shown, nullptr) << c.picture.origin;
        EXPECT_EQ(shown->w(), c.shown_w) << c.picture.origin;
        EXPECT_EQ(shown->h(), c.shown_h) << c.picture.origin;
        // A repeated call with the same size returns the first pointer.
        EXPECT_EQ(image.top_left(c.w, c.h), shown) << c.picture.origin;
    }
}

TEST(PictureImage, ABrokenPictureDrawsNothing) {
    const auto cloud = cloud_bytes();
    // Half the bytes cuts into the scan, which the damaged-bytes test shows decodes to nothing.
    const std::vector<unsigned char> cut(cloud.begin(), cloud.begin() + cloud.size() / 2);
    tk::Picture broken = tk::cloud_picture();
    broken.data = cut.data();
    broken.size = cut.size();
    tk::fltk::PictureImage image(broken);
    EXPECT_EQ(image.stretched(615, 305), nullptr);
    EXPECT_EQ(image.stretched(615, 305), nullptr);  // remembered, still nothing
    // Even the picture's full size gives nothing once the bytes are broken.
    EXPECT_EQ(image.top_left(2380, 2024), nullptr);
}

TEST(PictureImage, AGifPictureDrawsStretched) {
    // A 2 x 2 GIF: red, green / blue, white.
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x81, 0, 0,             // screen, 4-colour table
        0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,           // red, green, blue, white
        ',', 0, 0, 0, 0, 2, 0, 2, 0, 0,                                 // image 2 x 2
        2, 3, 0x44, 0x34, 0x05, 0, ';'};                                // LZW data, end
    // Built by hand with the Gif format and its size set, so the picture goes through the non-JPEG
    // path. 8 x 6 stretches the two sides by different factors.
    tk::Picture picture;
    picture.format = tk::Picture::Format::Gif;
    picture.data = gif;
    picture.size = sizeof gif;
    picture.width = 2;
    picture.height = 2;
    tk::fltk::PictureImage image(picture);
    Fl_Image* shown = image.stretched(8, 6);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->w(), 8);
    EXPECT_EQ(shown->h(), 6);
}

// ----------------------------------------------- what hides the form picture

struct HidesCase {
    const char* name;
    bool stretch;
    bool visible;
    const char* picture;  // "cloud", "icon", "broken"
    int x, y, w, h;       // the area asked about; the control is at 0, 0, 100 x 80
    bool hides;
};

// Only the first two cases hide. That needs a visible, stretched, decodable JPEG and an asked area
// that lies wholly within 0, 0, 100 x 80. One pixel too wide or one row above is enough to fail.
TEST(ImageWidget, HidesAnAreaOnlyWithAnOpaquePictureOverAllOfIt) {
    const auto cloud = cloud_bytes();
    const std::vector<unsigned char> cut(cloud.begin(), cloud.begin() + 1000);
    tk::Picture broken = tk::cloud_picture();
    broken.data = cut.data();
    broken.size = cut.size();
    tk::fltk::PictureImage cloud_image(tk::cloud_picture());
    tk::fltk::PictureImage icon_image(tk::icon_picture());  // PNG: may be transparent
    tk::fltk::PictureImage broken_image(broken);

    const HidesCase cases[] = {
        {"inside", true, true, "cloud", 0, 0, 100, 80, true},
        {"part of it", true, true, "cloud", 10, 10, 20, 20, true},
        {"wider", true, true, "cloud", 0, 0, 101, 80, false},
        {"above", true, true, "cloud", 0, -1, 100, 80, false},
        {"own size, not stretched", false, true, "cloud", 0, 0, 100, 80, false},
        {"hidden", true, false, "cloud", 0, 0, 100, 80, false},
        {"png", true, true, "icon", 0, 0, 100, 80, false},
        {"fails to decode", true, true, "broken", 0, 0, 100, 80, false},
    };
    for (const auto& c : cases) {
        // A fresh widget for each case, so hide() in the "hidden" case cannot affect later cases.
        tk::fltk::ImageWidget widget(0, 0, 100, 80);
        const std::string which = c.picture;
        // Any name other than "cloud" or "icon" selects the broken picture.
        widget.picture(which == "cloud" ? &cloud_image : which == "icon" ? &icon_image : &broken_image, c.stretch);
        if (!c.visible) widget.hide();
        EXPECT_EQ(widget.hides(c.x, c.y, c.w, c.h), c.hides) << c.name;
    }
}

}  // namespace
