// A large picture decoded in two parts at once is the same, pixel for pixel,
// as the picture decoded in one go; what cannot be cut is decoded in one go.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "jpeg_decode.h"
#include "jpeg_halves.h"
#include "toolkit/builtin_pictures.h"

namespace {

// The picture in one go with libjpeg's own defaults, at n/8.
std::vector<unsigned char> decoded_in_one_go(const tk::Picture& picture, int eighths, int& w, int& h) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, picture.data, static_cast<unsigned long>(picture.size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_num = static_cast<unsigned>(eighths);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * w * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

TEST(JpegHalves, TheCloudIsCutAtARowOfBlocksNearItsMiddle) {
    const tk::Picture cloud = tk::cloud_picture();
    const auto lower = tk::fltk::jpeg_lower_part(cloud.data, cloud.size);
    ASSERT_FALSE(lower.bytes.empty());
    EXPECT_EQ(lower.top_rows % 16, 0);
    EXPECT_NEAR(lower.top_rows, cloud.height / 2, 16 * 8);
    EXPECT_EQ(lower.width, cloud.width);
    EXPECT_EQ(lower.height, cloud.height);
}

struct SizeCase {
    int want_w, want_h;
    int eighths;
};

TEST(JpegHalves, BothPartsTogetherAreThePictureInOneGo) {
    const tk::Picture cloud = tk::cloud_picture();
    for (const SizeCase c : {SizeCase{615, 305, 3}, SizeCase{1100, 900, 4}, SizeCase{200, 100, 1}, SizeCase{2000, 10, 7}}) {
        int w = 0, h = 0;
        const auto expected = decoded_in_one_go(cloud, c.eighths, w, h);
        const auto image = tk::fltk::decode_jpeg_at_least(cloud.data, cloud.size, c.want_w, c.want_h);
        ASSERT_NE(image, nullptr) << c.eighths;
        ASSERT_EQ(image->w(), w) << c.eighths;
        ASSERT_EQ(image->h(), h) << c.eighths;
        EXPECT_EQ(std::memcmp(image->data()[0], expected.data(), expected.size()), 0) << c.eighths;
    }
}

// Bytes that end inside the lower part: neither part is taken alone.
TEST(JpegHalves, APictureCutShortBelowTheMiddleDecodesToNothing) {
    const tk::Picture cloud = tk::cloud_picture();
    const std::vector<unsigned char> bytes(cloud.data, cloud.data + cloud.size * 9 / 10);
    ASSERT_FALSE(tk::fltk::jpeg_lower_part(bytes.data(), bytes.size()).bytes.empty());
    EXPECT_EQ(tk::fltk::decode_jpeg_at_least(bytes.data(), bytes.size(), 615, 305), nullptr);
}

}  // namespace
