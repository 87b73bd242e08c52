// A large JPEG of ours decoded in two halves gives the pixels of the whole
// picture decoded at once: no row lost, doubled or shifted at the cut.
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
    // The picture bytes are copied into movable global memory so that a stream can be built over
    // them. The stream is created with TRUE, so releasing it also frees this memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, picture.size);
    std::memcpy(GlobalLock(memory), picture.data, picture.size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(memory, TRUE, &stream);
    IPicture* loaded = nullptr;
    OleLoadPicture(stream, static_cast<LONG>(picture.size), FALSE, IID_IPicture, reinterpret_cast<void**>(&loaded));
    stream->Release();
    // A failed load returns an empty vector, and the size assertion in the test catches that.
    if (loaded == nullptr) return {};
    OLE_XSIZE_HIMETRIC hm_width = 0;
    OLE_YSIZE_HIMETRIC hm_height = 0;
    loaded->get_Width(&hm_width);
    loaded->get_Height(&hm_height);
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so row 0 of the buffer is the picture's top row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The source starts at hm_height and has a negative height. This is the usual IPicture way to
    // draw HIMETRIC content upright into a device context.
    loaded->Render(dc, 0, 0, picture.width, picture.height, 0, hm_height, hm_width, -hm_height, nullptr);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Pending GDI drawing must be flushed before the CPU reads the DIB bits directly.
    GdiFlush();
    const auto* pixels = static_cast<const unsigned char*>(bits);
    std::vector<unsigned char> rows(pixels, pixels + std::size_t(picture.width) * picture.height * 4);
    DeleteObject(bitmap);
    loaded->Release();
    return rows;
}

TEST(PictureHalves, DecodeToThePixelsOfTheWholePicture) {
    for (const tk::Picture& picture : {tk::cloud_picture(), tk::sunset_picture()}) {
        const auto halves = tk::win32::decode_picture(picture);
        ASSERT_NE(halves, nullptr) << picture.origin;
        ASSERT_EQ(halves->width, picture.width);
        ASSERT_EQ(halves->height, picture.height);
        const auto whole = decoded_whole(picture);
        ASSERT_EQ(whole.size(), std::size_t(picture.width) * picture.height * 4);
        // The same flush is needed here, before the halves' bits are read straight from memory.
        GdiFlush();
        const auto* pixels = static_cast<const unsigned char*>(halves->bits);
        // The comparison goes one row at a time, so a failure names the first differing row rather
        // than just reporting a mismatch.
        for (int row = 0; row < picture.height; ++row) {
            const std::size_t at = std::size_t(row) * picture.width * 4;
            ASSERT_EQ(std::memcmp(pixels + at, whole.data() + at, std::size_t(picture.width) * 4), 0)
                << picture.origin << " row " << row;
        }
    }
}

TEST(PictureHalves, BytesThatAreNoPictureDecodeToNothing) {
    static const unsigned char kNotAPicture[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'n', 'o', 'p', 'e'};
    tk::Picture broken;
    broken.data = kNotAPicture;
    broken.size = sizeof kNotAPicture;
    broken.width = broken.height = 10;
    // decode_picture reports failure with a null result, the same null the first test asserts
    // against.
    EXPECT_EQ(tk::win32::decode_picture(broken), nullptr);
}

}  // namespace
