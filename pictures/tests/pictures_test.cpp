/*
 * Checks each embedded picture against the sizes in pictures.h and against what it should look
 * like. JPEGs are decoded through libjpeg into RGB buffers by decode_jpeg, whose error handler
 * longjmps back into decode_into so a broken blob becomes an empty result instead of an exit.
 * band_stats sums a range of rows with the sky-blue and cloud-white pixel tests, and the cloud and
 * sunset tests compare top and bottom bands. The cloud picture is decoded once per suite into a
 * shared static. The icon's PNG header is read by hand, its libpng decode is compared with
 * icon_rgba32, and the ICO file is parsed field by field against the same array.
 */
#include "pictures/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

struct Decoded {
  int width = 0;
  int height = 0;
  int components = 0;
  // pixel() reads three bytes per pixel, so this layout holds only while components is 3.
  std::vector<unsigned char> pixels;  // RGB rows, top first
};

// The cast in jump_on_jpeg_error turns the error manager pointer back into the whole trap, which
// works only while manager stays the first member.
struct JpegErrorTrap {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
};

// Set as libjpeg's error_exit, so it never returns; setjmp in decode_into then returns 1.
void jump_on_jpeg_error(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorTrap*>(cinfo->err)->jump, 1);
}

// Nothing with a destructor lives in this frame across setjmp, so jumping
// back out of libjpeg is safe.
bool decode_into(const pictures::Blob& blob, jpeg_decompress_struct& cinfo, JpegErrorTrap& trap,
                 Decoded& out) {
  // The handler is installed before jpeg_create_decompress so that errors in creation also jump
  // back.
  cinfo.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = jump_on_jpeg_error;
  // Zero on the first pass; nonzero after a libjpeg error, when the decoder is destroyed and the
  // partly filled output is dropped by decode_jpeg.
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, blob.data, static_cast<unsigned long>(blob.size));
  jpeg_read_header(&cinfo, TRUE);
  // RGB output makes the three-byte reading in pixel() valid; the size test checks that components
  // is 3.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  out.components = cinfo.output_components;
  // Sized only after jpeg_start_decompress has set the output dimensions: the cloud gives 2380 *
  // 2024 * 3 = 14,451,360 bytes.
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * out.components);
  // libjpeg advances output_scanline after each call, so it also gives the destination row's
  // offset.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &out.pixels[static_cast<std::size_t>(cinfo.output_scanline) * out.width * out.components];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

std::optional<Decoded> decode_jpeg(const pictures::Blob& blob) {
  jpeg_decompress_struct cinfo{};
  JpegErrorTrap trap;
  Decoded out;
  if (!decode_into(blob, cinfo, trap, out)) return std::nullopt;
  return out;
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// No bounds check: x and y must lie inside the image.
Rgb pixel(const Decoded& image, int x, int y) {
  const unsigned char* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
  return {double(p[0]), double(p[1]), double(p[2])};
}

// Blue must beat red by more than 40 and green by more than 10: (100, 150, 200) passes, (150, 150,
// 200) does not.
bool is_sky_blue(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 10; }

bool is_cloud_white(Rgb c) {
  const double low = std::min({c.r, c.g, c.b});
  const double high = std::max({c.r, c.g, c.b});
  // (240, 245, 250) passes; (230, 255, 255) fails because its spread of 25 is not below 25.
  return low > 225 && high - low < 25;
}

struct BandStats {
  Rgb mean;
  // Both shares are fractions of all pixels in the band, from 0 to 1.
  double blue_share = 0;
  double white_share = 0;
  // Stays zero when the band has no sky-blue pixel.
  Rgb mean_of_blue;  // over the sky-blue pixels only
};

// Rows [first, last) of the image.
BandStats band_stats(const Decoded& image, int first, int last) {
  // The range must hold at least one row of a nonempty image, because the sums are divided by the
  // pixel count.
  BandStats stats;
  long count = 0, blue = 0, white = 0;
  for (int y = first; y < last; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = pixel(image, x, y);
      stats.mean = {stats.mean.r + c.r, stats.mean.g + c.g, stats.mean.b + c.b};
      if (is_sky_blue(c)) {
        ++blue;
        stats.mean_of_blue = {stats.mean_of_blue.r + c.r, stats.mean_of_blue.g + c.g, stats.mean_of_blue.b + c.b};
      }
      if (is_cloud_white(c)) ++white;
      ++count;
    }
  stats.mean = {stats.mean.r / count, stats.mean.g / count, stats.mean.b / count};
  if (blue > 0)
    stats.mean_of_blue = {stats.mean_of_blue.r / blue, stats.mean_of_blue.g / blue, stats.mean_of_blue.b / blue};
  stats.blue_share = double(blue) / count;
  stats.white_share = double(white) / count;
  return stats;
}

// Rec. 709 weights on 0-255 channels, so the result is also 0-255.
double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

struct JpegCase {
  const char* name;
  pictures::Blob (*blob)();
  int width;
  int height;
};

void PrintTo(const JpegCase& c, std::ostream* out) { *out << c.name; }

class EmbeddedJpeg : public testing::TestWithParam<JpegCase> {};

TEST_P(EmbeddedJpeg, DecodesToItsDeclaredSize) {
  const JpegCase& c = GetParam();
  const auto image = decode_jpeg(c.blob());
  ASSERT_TRUE(image.has_value()) << c.name << " is not a valid JPEG";
  EXPECT_EQ(image->width, c.width);
  EXPECT_EQ(image->height, c.height);
  EXPECT_EQ(image->components, 3);
}

// The lambda names each case after JpegCase::name, giving test names such as
// Pictures/EmbeddedJpeg.DecodesToItsDeclaredSize/cloud.
INSTANTIATE_TEST_SUITE_P(Pictures, EmbeddedJpeg,
                         testing::Values(JpegCase{"cloud", pictures::cloud_jpeg, pictures::kCloudWidth,
                                                  pictures::kCloudHeight},
                                         JpegCase{"cloud_small", pictures::cloud_small_jpeg,
                                                  pictures::kCloudSmallWidth, pictures::kCloudSmallHeight},
                                         JpegCase{"sunset", pictures::sunset_jpeg, pictures::kSunsetWidth,
                                                  pictures::kSunsetHeight}),
                         [](const testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

class CloudPicture : public testing::Test {
 protected:
  static void SetUpTestSuite() { image_ = decode_jpeg(pictures::cloud_jpeg()); }
  static void TearDownTestSuite() { image_.reset(); }
  // Stops each test when the shared decode failed, so the test bodies may dereference image_
  // freely.
  void SetUp() override { ASSERT_TRUE(image_.has_value()); }

  static std::optional<Decoded> image_;
};

std::optional<Decoded> CloudPicture::image_;

TEST_F(CloudPicture, TopIsMostlyDeepBlueSky) {
  // The top tenth: 2024 / 10 = 202 rows.
  const BandStats top = band_stats(*image_, 0, image_->height / 10);
  EXPECT_GT(top.blue_share, 0.5);
  EXPECT_GT(top.mean.b, top.mean.r + 40);
  EXPECT_GT(top.mean.b, top.mean.g);
}

TEST_F(CloudPicture, HasWhiteCloudsButIsNotOvercast) {
  const BandStats whole = band_stats(*image_, 0, image_->height);
  EXPECT_GT(whole.white_share, 0.03);
  EXPECT_GT(whole.blue_share, 0.4);
}

TEST_F(CloudPicture, SkyGetsLighterTowardsTheBottom) {
  const int band = image_->height / 10;
  const BandStats top = band_stats(*image_, 0, band);
  const BandStats bottom = band_stats(*image_, image_->height - band, image_->height);
  // Without blue pixels in the bottom band, mean_of_blue would stay zero and the comparison would
  // mean nothing.
  ASSERT_GT(bottom.blue_share, 0.1);
  // Only the sky-blue pixels are compared, so clouds cannot make the bottom look lighter.
  EXPECT_GT(luminance(bottom.mean_of_blue), luminance(top.mean_of_blue) + 40);
}

// The small rendition stands in for the large picture drawn small: each of
// its pixels must be the mean of the large one's pixels it covers (a
// shifted, cropped or nearest-pixel rendition fails this at cloud edges).
TEST_F(CloudPicture, SmallRenditionIsTheSamePixelsAveraged) {
  const auto small = decode_jpeg(pictures::cloud_small_jpeg());
  ASSERT_TRUE(small.has_value());
  // 2380 / 800 = 2.975 and 2024 / 680 ≈ 2.976 large pixels per small pixel.
  const double sx = double(image_->width) / small->width, sy = double(image_->height) / small->height;
  double worst = 0, total = 0;
  int samples = 0;
  // Every seventh pixel in each direction is sampled.
  for (int y = 0; y < small->height; y += 7)
    for (int x = 0; x < small->width; x += 7) {
      Rgb mean;
      int count = 0;
      // The start is rounded and the end truncated, so the partly covered edge rows and columns
      // are left out. For x = 1, u runs from int(3.475) = 3 to below int(5.95) = 5, so u is 3 and
      // 4. At least one pixel always remains.
      for (int v = int(y * sy + 0.5); v < int((y + 1) * sy); ++v)
        for (int u = int(x * sx + 0.5); u < int((x + 1) * sx); ++u, ++count) {
          const Rgb p = pixel(*image_, u, v);
          mean.r += p.r, mean.g += p.g, mean.b += p.b;
        }
      const Rgb got = pixel(*small, x, y);
      // Only luminance is compared, against the mean of the covered large pixels.
      const double off = std::abs(luminance(got) - luminance(mean) / count);
      worst = std::max(worst, off);
      total += off;
      ++samples;
    }
  EXPECT_LT(total / samples, 3.0);  // compression alone
  EXPECT_LT(worst, 30.0);
}

TEST(SunsetPicture, IsVioletAboveAndPinkOrangeNearTheHorizon) {
  const auto image = decode_jpeg(pictures::sunset_jpeg());
  ASSERT_TRUE(image.has_value());
  const int band = image->height / 10;
  const Rgb top = band_stats(*image, 0, band).mean;
  const Rgb bottom = band_stats(*image, image->height - band, image->height).mean;
  EXPECT_GT(top.b, top.g + 30);
  EXPECT_GT(top.r, top.g);
  EXPECT_GT(bottom.r, 200);
  EXPECT_GT(bottom.r, bottom.b + 40);
  EXPECT_GT(luminance(bottom), luminance(top) + 60);
}

std::uint32_t big_endian_u32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

TEST(IconPng, HeaderDeclaresA32By32RgbaImage) {
  const pictures::Blob png = pictures::icon_png();
  // 8 signature + 4 length + 4 type + 13 IHDR data + 4 CRC = 33 bytes, and the checks below read
  // bytes up to 25.
  ASSERT_GT(png.size, 33u);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_EQ(std::memcmp(png.data, kSignature, 8), 0);
  // The chunk type follows the signature and the 4-byte length; width is at 16, height at 20, bit
  // depth at 24, colour type at 25.
  EXPECT_EQ(std::memcmp(png.data + 12, "IHDR", 4), 0);
  EXPECT_EQ(big_endian_u32(png.data + 16), std::uint32_t(pictures::kIconSize));
  EXPECT_EQ(big_endian_u32(png.data + 20), std::uint32_t(pictures::kIconSize));
  EXPECT_EQ(png.data[24], 8);  // bit depth
  EXPECT_EQ(png.data[25], 6);  // colour type: truecolour with alpha
}

TEST(IconPng, DecodesToTheSamePixelsAsTheRgbaArray) {
  const pictures::Blob png = pictures::icon_png();
  png_image image{};
  // The simplified API requires the version before begin_read.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data, png.size));
  image.format = PNG_FORMAT_RGBA;
  // Taken after the format is set, so it counts four bytes per pixel.
  std::vector<unsigned char> decoded(PNG_IMAGE_SIZE(image));
  // A stride of 0 asks for packed rows, top first, matching icon_rgba32.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
  ASSERT_EQ(decoded.size(), std::size_t(pictures::kIconSize) * pictures::kIconSize * 4);
  EXPECT_EQ(std::memcmp(decoded.data(), pictures::icon_rgba32(), decoded.size()), 0);
}

std::uint32_t little_endian(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  // Builds the value from the highest byte down; bytes must be at most 4.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// The icon file read as Windows reads it: one directory entry pointing at a
// bitmap of twice the icon's height (colour rows, then the mask), bottom row first.
TEST(IconIco, OneThirtyTwoBitBitmapImageWithTheIconsPixelsAndMask) {
  const pictures::Blob ico = pictures::icon_ico();
  const std::uint32_t size = pictures::kIconSize;
  // A 6-byte directory header and one 16-byte entry make 22 bytes, followed by the 40-byte bitmap
  // header.
  ASSERT_GE(ico.size, 22u + 40u);
  EXPECT_EQ(little_endian(ico.data, 2), 0u);
  EXPECT_EQ(little_endian(ico.data + 2, 2), 1u);  // an icon, not a cursor
  ASSERT_EQ(little_endian(ico.data + 4, 2), 1u);  // one image
  EXPECT_EQ(ico.data[6], size);
  EXPECT_EQ(ico.data[7], size);
  // The entry's bit count is at 12, its byte count at 14 and its data offset at 18.
  EXPECT_EQ(little_endian(ico.data + 12, 2), 32u);
  const std::uint32_t bytes = little_endian(ico.data + 14, 4);
  const std::uint32_t offset = little_endian(ico.data + 18, 4);
  // The image must end exactly at the end of the file.
  ASSERT_EQ(offset + bytes, ico.size);

  const unsigned char* header = ico.data + offset;
  EXPECT_EQ(little_endian(header, 4), 40u);
  EXPECT_EQ(little_endian(header + 4, 4), size);
  // The height counts the colour rows and the mask rows together.
  EXPECT_EQ(little_endian(header + 8, 4), size * 2);
  EXPECT_EQ(little_endian(header + 14, 2), 32u);
  EXPECT_EQ(little_endian(header + 16, 4), 0u);  // uncompressed
  // One bit per pixel, with rows padded to 4 bytes: 32 pixels take 4 bytes per row.
  const std::uint32_t mask_row = (size + 31) / 32 * 4;
  // 40 + 32 * 32 * 4 + 4 * 32 = 4264 bytes.
  ASSERT_EQ(bytes, 40 + size * size * 4 + mask_row * size);

  const unsigned char* colour = header + 40;
  const unsigned char* mask = colour + size * size * 4;
  int transparent = 0;
  for (std::uint32_t row = 0; row < size; ++row) {
    // Rows are stored bottom first, so file row 0 is icon row 31.
    const std::uint32_t y = size - 1 - row;
    for (std::uint32_t x = 0; x < size; ++x) {
      const unsigned char* bgra = colour + (row * size + x) * 4;
      const unsigned char* rgba = pictures::icon_rgba32() + (y * size + x) * 4;
      // The file stores BGRA, so blue and red are swapped before comparing.
      ASSERT_EQ((std::array<int, 4>{bgra[2], bgra[1], bgra[0], bgra[3]}),
                (std::array<int, 4>{rgba[0], rgba[1], rgba[2], rgba[3]}))
          << "pixel " << x << "," << y;
      // The first pixel of each byte is its high bit; a set bit must match alpha 0.
      const bool masked = (mask[row * mask_row + x / 8] & (0x80 >> (x % 8))) != 0;
      EXPECT_EQ(masked, rgba[3] == 0) << "mask at " << x << "," << y;
      transparent += masked;
    }
  }
  EXPECT_GT(transparent, 0);
}

struct Rgba {
  int r, g, b, a;
};

Rgba icon_pixel(int x, int y) {
  const unsigned char* p = pictures::icon_rgba32() + (y * pictures::kIconSize + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(IconRgba, CornersAreTransparentAndTheArtIsOpaque) {
  const int last = pictures::kIconSize - 1;
  for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
    EXPECT_EQ(icon_pixel(x, y).a, 0) << "corner " << x << "," << y;
  int opaque = 0;
  for (int y = 0; y < pictures::kIconSize; ++y)
    for (int x = 0; x < pictures::kIconSize; ++x) opaque += icon_pixel(x, y).a == 255;
  // More than a quarter: over 256 of 1024 pixels.
  EXPECT_GT(opaque, pictures::kIconSize * pictures::kIconSize / 4);
}

// The year is dark blue ink in the top rows; the wooden gavel is below it.
TEST(IconRgba, YearSitsAboveTheWoodenGavel) {
  // Counts pixels in rows [first, last) that match the predicate.
  const auto count_rows = [](int first, int last, auto is_kind) {
    int n = 0;
    for (int y = first; y < last; ++y)
      for (int x = 0; x < pictures::kIconSize; ++x) n += is_kind(icon_pixel(x, y));
    return n;
  };
  const auto ink = [](Rgba p) { return p.a == 255 && p.b > p.r + 40 && p.b > p.g + 40; };
  const auto wood = [](Rgba p) { return p.a == 255 && p.r > p.g + 25 && p.g > p.b; };
  // Row 9 is checked by none of these calls, leaving a gap between the ink and the wood.
  EXPECT_GT(count_rows(0, 9, ink), 40);
  EXPECT_EQ(count_rows(10, pictures::kIconSize, ink), 0);
  EXPECT_EQ(count_rows(0, 9, wood), 0);
  EXPECT_GT(count_rows(10, pictures::kIconSize, wood), 150);
}

}  // namespace
