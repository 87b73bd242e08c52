// A large JPEG of ours decoded in two halves, or only its top rows that are
// shown, gives the pixels of the whole picture decoded at once: no row lost,
// doubled or shifted at the cut.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "bitmaps.h"
#include "toolkit/builtin_pictures.h"

namespace {

// The whole picture through the platform's loader, as 32-bit rows.
std::vector<unsigned char> decoded_whole(const tk::Picture& picture) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, picture.size);
    std::memcpy(GlobalLock(memory), picture.data, picture.size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(memory, TRUE, &stream);
    IPicture* loaded = nullptr;
    OleLoadPicture(stream, static_cast<LONG>(picture.size), FALSE, IID_IPicture, reinterpret_cast<void**>(&loaded));
    stream->Release();
    if (loaded == nullptr) return {};
    OLE_XSIZE_HIMETRIC hm_width = 0;
    OLE_YSIZE_HIMETRIC hm_height = 0;
    loaded->get_Width(&hm_width);
    loaded->get_Height(&hm_height);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    loaded->Render(dc, 0, 0, picture.width, picture.height, 0, hm_height, hm_width, -hm_height, nullptr);
    SelectObject(dc, old);
    DeleteDC(dc);
    GdiFlush();
    const auto* pixels = static_cast<const unsigned char*>(bits);
    std::vector<unsigned char> rows(pixels, pixels + std::size_t(picture.width) * picture.height * 4);
    DeleteObject(bitmap);
    loaded->Release();
    return rows;
}

struct PartCase {
    tk::Picture picture;
    int rows_shown;   // 0: all
    bool whole;       // all rows decoded, else fewer (down to a marker below those shown)
};

TEST(PictureHalves, DecodeToThePixelsOfTheWholePictureOrItsTopShown) {
    const PartCase cases[] = {
        {tk::cloud_picture(), 0, true},
        {tk::sunset_picture(), 0, true},
        {tk::cloud_picture(), 414, false},
        {tk::cloud_picture(), 1, false},
        {tk::cloud_picture(), tk::cloud_picture().height, true},
    };
    for (const auto& c : cases) {
        const tk::Picture& picture = c.picture;
        const auto decoded = tk::win32::decode_picture(picture, c.rows_shown);
        ASSERT_NE(decoded, nullptr) << picture.origin << " " << c.rows_shown;
        ASSERT_EQ(decoded->width, picture.width);
        if (c.whole) {
            EXPECT_EQ(decoded->height, picture.height) << c.rows_shown;
        } else {
            EXPECT_GE(decoded->height, c.rows_shown);
            EXPECT_LT(decoded->height, picture.height) << c.rows_shown;
        }
        const auto whole = decoded_whole(picture);
        ASSERT_EQ(whole.size(), std::size_t(picture.width) * picture.height * 4);
        GdiFlush();
        const auto* pixels = static_cast<const unsigned char*>(decoded->bits);
        for (int row = 0; row < decoded->height; ++row) {
            const std::size_t at = std::size_t(row) * picture.width * 4;
            ASSERT_EQ(std::memcmp(pixels + at, whole.data() + at, std::size_t(picture.width) * 4), 0)
                << picture.origin << " row " << row << " of " << c.rows_shown;
        }
    }
}

TEST(PictureHalves, BytesThatAreNoPictureDecodeToNothing) {
    static const unsigned char kNotAPicture[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'n', 'o', 'p', 'e'};
    tk::Picture broken;
    broken.data = kNotAPicture;
    broken.size = sizeof kNotAPicture;
    broken.width = broken.height = 10;
    EXPECT_EQ(tk::win32::decode_picture(broken), nullptr);
}

}  // namespace
