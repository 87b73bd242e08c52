/*
 * Turns encoded picture bytes into 32-bit top-down DIB sections and caches them. decode_picture
 * chooses the decoder: PNG goes through GDI+, a JPEG is tried as its top rows or as two halves
 * decoded at once on two threads, and the platform's OLE picture loader takes the rest or anything
 * that failed. PictureCache::decoded keeps one bitmap per data pointer and rows-shown value, and
 * stretched keeps one resized copy per data pointer and size, both behind one mutex. draw_bitmap
 * puts a bitmap on a device context, alpha-blended where its pixels carry premultiplied alpha.
 */
#include "bitmaps.h"

#include <gdiplus.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <thread>
#include <vector>

#include "jpeg_halves.h"
#include "picture_renditions.h"

namespace tk::win32 {

// The DIB section owns its pixel memory, so deleting the handle frees the bits as well.
Bitmap::~Bitmap() {
    if (handle) DeleteObject(handle);
}

namespace {

// Allocates a 32 bits per pixel DIB with no palette, so each row is exactly width x 4 bytes with
// no padding, which the row copies below rely on. Returns null when the section can't be created.
std::unique_ptr<Bitmap> blank_bitmap(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bitmap->bits, nullptr, 0);
    if (bitmap->handle == nullptr) return nullptr;
    bitmap->width = width;
    bitmap->height = height;
    return bitmap;
}

// Copies the bytes into movable global memory and wraps that memory in a stream that frees it on
// its final Release (the TRUE argument). If the stream can't be made, the memory is freed here
// instead.
IStream* stream_over(const unsigned char* data, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) return nullptr;
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    return stream;
}

// JPEG, GIF, BMP: the platform's loader, rendered once at its own size
// (`width` x `height` pixels; 0: as the picture says).
std::unique_ptr<Bitmap> decode_with_ole(const unsigned char* data, std::size_t size, int width, int height) {
    IStream* stream = stream_over(data, size);
    if (stream == nullptr) return nullptr;
    IPicture* loaded = nullptr;
    const HRESULT result =
        OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&loaded));
    stream->Release();
    if (FAILED(result) || loaded == nullptr) return nullptr;
    OLE_XSIZE_HIMETRIC hm_width = 0;
    OLE_YSIZE_HIMETRIC hm_height = 0;
    loaded->get_Width(&hm_width);
    loaded->get_Height(&hm_height);
    HDC screen = GetDC(nullptr);
    // A zero or negative size takes the picture's own size. HIMETRIC is hundredths of a
    // millimetre, 2540 to the inch, so 5080 x 2540 at 96 dots per inch becomes 192 x 96 pixels.
    if (width <= 0 || height <= 0) {
        width = MulDiv(hm_width, GetDeviceCaps(screen, LOGPIXELSX), 2540);
        height = MulDiv(hm_height, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    }
    auto bitmap = blank_bitmap(width, height);
    if (bitmap) {
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap->handle);
        // The source rectangle starts at hm_height with a negative height, the usual way to render
        // an IPicture upright.
        loaded->Render(dc, 0, 0, width, height, 0, hm_height, hm_width, -hm_height, nullptr);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
    loaded->Release();
    return bitmap;
}

// A large JPEG of ours is cut at a restart marker near its middle: the two
// parts decode at once on two threads, into one bitmap.
std::unique_ptr<Bitmap> decode_jpeg_in_halves(const Picture& picture) {
    const fltk::JpegLowerPart lower = fltk::jpeg_lower_part(picture.data, picture.size);
    if (lower.bytes.empty()) return nullptr;
    const std::vector<unsigned char> upper = fltk::jpeg_upper_part(picture.data, lower);
    std::unique_ptr<Bitmap> bottom;
    // The lower part decodes on its own thread, which joins COM for itself and leaves it only if
    // joining succeeded. The thread captures by reference, and the join below keeps those
    // references valid.
    std::thread second([&] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        bottom = decode_with_ole(lower.bytes.data(), lower.bytes.size(), lower.width, lower.height - lower.top_rows);
        if (SUCCEEDED(com)) CoUninitialize();
    });
    auto top = decode_with_ole(upper.data(), upper.size(), lower.width, lower.top_rows);
    second.join();
    // If either half fails, the result is null, and decode_picture then falls back to decoding the
    // whole picture.
    if (!top || !bottom) return nullptr;
    auto whole = blank_bitmap(lower.width, lower.height);
    if (!whole) return nullptr;
    GdiFlush();  // the pixels drawn are all in place
    // The top rows go first, then the lower rows straight after them. For 1000 x 800 pixels with
    // 300 top rows, row_bytes is 4000, the top copy is 1,200,000 bytes, and the lower copy is
    // 2,000,000 bytes from offset 1,200,000.
    const std::size_t row_bytes = static_cast<std::size_t>(lower.width) * 4;
    std::memcpy(whole->bits, top->bits, row_bytes * lower.top_rows);
    std::memcpy(static_cast<unsigned char*>(whole->bits) + row_bytes * lower.top_rows, bottom->bits,
                row_bytes * (lower.height - lower.top_rows));
    return whole;
}

// PNG (the platform's loader reads none): GDI+, premultiplied alpha kept.
std::unique_ptr<Bitmap> decode_with_gdiplus(const Picture& picture) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // GDI+ is started and shut down around each call, so nothing stays initialised between
    // decodes.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return nullptr;
    std::unique_ptr<Bitmap> bitmap;
    if (IStream* stream = stream_over(picture.data, picture.size)) {
        Gdiplus::GpBitmap* loaded = nullptr;
        if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &loaded) == Gdiplus::Ok) {
            UINT width = 0, height = 0;
            Gdiplus::DllExports::GdipGetImageWidth(loaded, &width);
            Gdiplus::DllExports::GdipGetImageHeight(loaded, &height);
            Gdiplus::GpRect area(0, 0, static_cast<INT>(width), static_cast<INT>(height));
            Gdiplus::BitmapData data{};
            // Locks the whole image as 32bppPARGB, the premultiplied format that AlphaBlend in
            // draw_bitmap expects. An image of zero width or height is skipped and gives null.
            if (width > 0 && height > 0 &&
                Gdiplus::DllExports::GdipBitmapLockBits(loaded, &area, Gdiplus::ImageLockModeRead,
                                                        PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
                bitmap = blank_bitmap(static_cast<int>(width), static_cast<int>(height));
                if (bitmap) {
                    // The copy goes row by row because the locked Stride may differ from width x
                    // 4.
                    for (UINT row = 0; row < height; ++row)
                        std::memcpy(static_cast<unsigned char*>(bitmap->bits) + row * width * 4,
                                    static_cast<unsigned char*>(data.Scan0) + row * data.Stride, width * 4);
                    bitmap->alpha = true;
                }
                Gdiplus::DllExports::GdipBitmapUnlockBits(loaded, &data);
            }
            Gdiplus::DllExports::GdipDisposeImage(loaded);
        }
        stream->Release();
    }
    Gdiplus::GdiplusShutdown(token);
    return bitmap;
}

}  // namespace

// The rows above a restart marker below the rows shown, alone.
std::unique_ptr<Bitmap> decode_jpeg_top(const Picture& picture, int rows_shown) {
    // An empty lower part means no cut was found, so this returns null and the caller decodes the
    // whole picture.
    const fltk::JpegLowerPart lower = fltk::jpeg_cut_below(picture.data, picture.size, rows_shown);
    if (lower.bytes.empty()) return nullptr;
    const std::vector<unsigned char> upper = fltk::jpeg_upper_part(picture.data, lower);
    // Those rows are a JPEG of their own: decoded in two halves at once too.
    Picture top;
    top.data = upper.data();
    top.size = upper.size();
    if (auto halves = decode_jpeg_in_halves(top)) return halves;
    // If the halves fail, the upper part is decoded whole by the OLE loader, at full width and
    // top_rows high.
    return decode_with_ole(upper.data(), upper.size(), lower.width, lower.top_rows);
}

// Checks run in order. Missing bytes give null. PNG goes to GDI+ alone. A JPEG shown only in part
// (0 < rows_shown < height) tries its top rows, then any JPEG tries the two halves. Anything left,
// or anything that failed, goes to the OLE loader at the picture's width and height. For example,
// a 2000-row JPEG with rows_shown 600 tries its top rows, while with 0 or 2000 it goes straight to
// the halves.
std::unique_ptr<Bitmap> decode_picture(const Picture& picture, int rows_shown) {
    if (picture.data == nullptr || picture.size == 0) return nullptr;
    if (picture.format == Picture::Format::Png) return decode_with_gdiplus(picture);
    if (picture.format == Picture::Format::Jpeg && rows_shown > 0 && rows_shown < picture.height)
        if (auto top = decode_jpeg_top(picture, rows_shown)) return top;
    if (picture.format == Picture::Format::Jpeg)
        if (auto halves = decode_jpeg_in_halves(picture)) return halves;
    return decode_with_ole(picture.data, picture.size, picture.width, picture.height);
}

const Bitmap* PictureCache::decoded(const Picture& picture, int rows_shown) {
    std::lock_guard lock(mutex_);
    // There is one entry per data pointer and rows_shown. The lock is held through decoding, so a
    // caller waits for a decode already under way on another thread. A failed decode leaves the
    // slot null, so it is tried again on the next call.
    auto& slot = decoded_[{picture.data, rows_shown}];
    if (!slot) slot = decode_picture(picture, rows_shown);
    return slot.get();
}

const Bitmap* PictureCache::stretched(const Picture& picture, int width, int height) {
    // A smaller rendition is decoded when one exists for this size, but the stretched result is
    // still keyed by the original picture's data pointer.
    const std::optional<Picture> rendition = smaller_rendition(picture, width, height);
    const Bitmap* source = decoded(rendition ? *rendition : picture);
    if (source == nullptr || width <= 0 || height <= 0) return nullptr;
    // When the decoded bitmap is already the requested size, it is returned as is and no stretched
    // copy is stored.
    if (source->width == width && source->height == height) return source;
    // The lock is taken only after decoded returns, because decoded locks the same non-recursive
    // mutex itself.
    std::lock_guard lock(mutex_);
    auto& slot = stretched_[{picture.data, width, height}];
    if (slot) return slot.get();
    slot = blank_bitmap(width, height);
    if (!slot) return nullptr;
    slot->alpha = source->alpha;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ old_from = SelectObject(from, source->handle);
    HGDIOBJ old_to = SelectObject(to, slot->handle);
    // Halftone averages the pixels each one stands for; the default mode
    // drops rows and columns, which streaks a picture scaled down.
    SetStretchBltMode(to, source->alpha ? COLORONCOLOR : HALFTONE);
    // HALFTONE mode needs the brush origin set after the mode is chosen.
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, width, height, from, 0, 0, source->width, source->height, SRCCOPY);
    SelectObject(from, old_from);
    SelectObject(to, old_to);
    DeleteDC(from);
    DeleteDC(to);
    return slot.get();
}

void draw_bitmap(HDC target, const Bitmap& bitmap, int x, int y) {
    // Alpha bitmaps go through AlphaBlend with per-pixel alpha and full constant alpha, which
    // assumes premultiplied pixels; all others are copied with BitBlt.
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(source, bitmap.handle);
    if (bitmap.alpha) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(target, x, y, bitmap.width, bitmap.height, source, 0, 0, bitmap.width, bitmap.height, blend);
    } else {
        BitBlt(target, x, y, bitmap.width, bitmap.height, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace tk::win32
