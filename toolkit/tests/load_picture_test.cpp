// Loading pictures from files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "form_harness.h"
#include "runtime/error.h"
#include "toolkit/builtin_pictures.h"

namespace {

// Copies the picture's bytes into a string, so the bytes written and the bytes loaded can be
// compared directly.
std::string bytes_of(const tk::Picture& p) { return std::string(reinterpret_cast<const char*>(p.data), p.size); }

// `source` gives a built-in picture whose bytes are written to `file`. The loaded picture must
// report `format`, `width` and `height`.
struct GoodCase {
    const char* name;
    std::function<tk::Picture()> source;
    const char* file;
    tk::Picture::Format format;
    int width, height;
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class LoadPicture : public ::testing::TestWithParam<GoodCase> {
protected:
    tktest::FormHarness h;
};

TEST_P(LoadPicture, ReadsTheFormatAndSize) {
    const auto& c = GetParam();
    const std::string bytes = bytes_of(c.source());
    h.drive.write(std::string("c:\\pics\\") + c.file, bytes);
    // The path differs in case from the folder written and goes through "..". Loading still
    // succeeds, so the lookup resolves the path without regard to case.
    const tk::Picture p = tk::load_picture(h.runtime.fs, std::string("c:\\PICS\\..\\pics\\") + c.file);
    EXPECT_EQ(p.format, c.format);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    // The loaded data must be exactly the bytes in the file.
    EXPECT_EQ(bytes_of(p), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Builtin, LoadPicture,
    ::testing::Values(GoodCase{"Png", tk::icon_picture, "icon.png", tk::Picture::Format::Png, 32, 32},
                      GoodCase{"Jpeg", tk::cloud_picture, "cloud.jpg", tk::Picture::Format::Jpeg, 2380, 2024},
                      // The name does not decide the format; the bytes do.
                      GoodCase{"PngNamedJpg", tk::icon_picture, "icon.jpg", tk::Picture::Format::Png, 32, 32}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string bytes;  // what the file holds; empty name below: no file
    // When false, no file is written, so c:\x.jpg is missing.
    bool write;
    int error;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class LoadPictureFails : public ::testing::TestWithParam<BadCase> {
protected:
    tktest::FormHarness h;
};

// A load that succeeds reaches FAIL. A failed load must throw a RuntimeError with this case's
// number.
TEST_P(LoadPictureFails, WithTheErrorNumber) {
    const auto& c = GetParam();
    if (c.write) h.drive.write("c:\\x.jpg", c.bytes);
    try {
        (void)tk::load_picture(h.runtime.fs, "c:\\x.jpg");
        FAIL() << "loaded";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), c.error);
    }
}

// A download cut off part-way: in the headers, or in the image data.
std::string cut_jpeg(double kept) {
    const std::string whole = bytes_of(tk::cloud_picture());
    // Keeps the first `kept` fraction of the built-in JPEG's bytes, rounded down. For example, 0.5
    // keeps the first half.
    return whole.substr(0, static_cast<std::size_t>(static_cast<double>(whole.size()) * kept));
}

// A segment whose length runs far past the end of the file.
std::string jpeg_with_overlong_segment() {
    // The literal holds an embedded NUL, so its length of 11 is passed explicitly. Without it the
    // string would stop at that byte.
    return std::string("\xFF\xD8\xFF\xE0\xFF\xF0JFIF\0", 11);
}

// Only a missing file gives kFileNotFound. Every file that exists but cannot be read as a picture,
// even an empty one, gives kInvalidPicture.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadPictureFails,
    ::testing::Values(BadCase{"Missing", "", false, rt::kFileNotFound},
                      BadCase{"TextFile", "not a picture at all\r\n", true, rt::kInvalidPicture},
                      BadCase{"Empty", "", true, rt::kInvalidPicture},
                      BadCase{"JpegMarkerOnly", std::string("\xFF\xD8\xFF\xE0", 4), true, rt::kInvalidPicture},
                      BadCase{"JpegCutInItsHeaders", cut_jpeg(0.001), true, rt::kInvalidPicture},
                      BadCase{"JpegCutInItsImageData", cut_jpeg(0.5), true, rt::kInvalidPicture},
                      BadCase{"JpegWithAnOverlongSegment", jpeg_with_overlong_segment(), true,
                              rt::kInvalidPicture}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
