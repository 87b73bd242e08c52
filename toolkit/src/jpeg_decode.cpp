#include "jpeg_decode.h"

#include "jpeg_halves.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include <jerror.h>
#include <jpeglib.h>

namespace tk::fltk {

namespace {

constexpr int kDenominator = 8;
constexpr int kChannels = 3;
// Up to 4/8, libjpeg decodes a 4:2:0 picture's colour at full size, so no
// row depends on the rows of the next part.
constexpr int kLargestCutScale = 4;

// What libjpeg gives for a side of `size` pixels decoded at n/8: rounded up.
long scaled_side(int size, int eighths) { return (static_cast<long>(size) * eighths + kDenominator - 1) / kDenominator; }

// libjpeg reports a fatal error by calling error_exit, which must not
// return; it jumps back to the setjmp in decode_pixels.
struct ErrorTrap {
    jpeg_error_mgr mgr;  // first: libjpeg's pointer to it is a pointer to the trap
    std::jmp_buf escape;
    bool ended_early;  // the bytes ran out before the picture did
};

[[noreturn]] void escape_on_error(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->escape, 1);
}

void note_warning(j_common_ptr info, int level) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    if (level < 0 && trap->mgr.msg_code == JWRN_JPEG_EOF) trap->ended_early = true;
    // Nothing is printed: a picture that cannot be shown simply draws nothing.
}

struct Request {
    int at_least_w, at_least_h;  // 0: own size
    int keep_w, keep_h;          // 0: all of it
    int eighths = 0;             // the scale; 0: from at_least_w, at_least_h
};

struct Pixels {
    unsigned char* data;  // new[]; RGB rows of w * 3 bytes
    int w, h;
};

// C-style on purpose: an error inside libjpeg longjmps back to the setjmp
// here, so no object with a destructor may live in this frame, and only
// libjpeg's own C frames lie between.
bool decode_pixels(const unsigned char* data, std::size_t size, Request request, Pixels* out) {
    jpeg_decompress_struct info;
    ErrorTrap trap;
    std::memset(&info, 0, sizeof info);
    unsigned char* volatile pixels = nullptr;  // volatile: read again after a longjmp
    info.err = jpeg_std_error(&trap.mgr);
    trap.mgr.error_exit = escape_on_error;
    trap.mgr.emit_message = note_warning;
    trap.ended_early = false;
    if (setjmp(trap.escape)) {
        jpeg_destroy_decompress(&info);
        delete[] pixels;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_denom = kDenominator;
    info.scale_num = request.eighths > 0 ? request.eighths
                     : request.at_least_w > 0 || request.at_least_h > 0
                         ? jpeg_scale_eighths(static_cast<int>(info.image_width), static_cast<int>(info.image_height),
                                              request.at_least_w, request.at_least_h)
                         : kDenominator;
    jpeg_start_decompress(&info);
    const int full_w = static_cast<int>(info.output_width);
    const int full_h = static_cast<int>(info.output_height);
    const int w = request.keep_w > 0 ? std::min(request.keep_w, full_w) : full_w;
    const int h = request.keep_h > 0 ? std::min(request.keep_h, full_h) : full_h;
    if (info.output_components != kChannels || w <= 0 || h <= 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t line = static_cast<std::size_t>(w) * kChannels;
    pixels = new (std::nothrow) unsigned char[line * static_cast<std::size_t>(h)];
    if (pixels == nullptr) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // One full-width row, freed with the decompressor.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(full_w) * kChannels, 1);
    while (info.output_scanline < static_cast<JDIMENSION>(h)) {
        const JDIMENSION at = info.output_scanline;
        if (jpeg_read_scanlines(&info, row, 1) != 1) break;
        std::memcpy(pixels + line * at, row[0], line);
    }
    const bool complete = info.output_scanline == static_cast<JDIMENSION>(h) && !trap.ended_early;
    if (complete && h == full_h) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);  // also ends a decode stopped early
    if (!complete || trap.ended_early) {
        delete[] pixels;
        return false;
    }
    out->data = pixels;
    out->w = w;
    out->h = h;
    return true;
}

std::unique_ptr<Fl_RGB_Image> decode(const unsigned char* data, std::size_t size, Request request) {
    if (data == nullptr || size == 0) return nullptr;
    Pixels pixels{};
    if (!decode_pixels(data, size, request, &pixels)) return nullptr;
    auto image = std::make_unique<Fl_RGB_Image>(pixels.data, pixels.w, pixels.h, kChannels);
    image->alloc_array = 1;  // the image frees the pixels
    return image;
}

// One picture of the rows of `top` above those of `bottom` (same width).
std::unique_ptr<Fl_RGB_Image> stacked(const Fl_RGB_Image& top, const Fl_RGB_Image& bottom) {
    const std::size_t line = static_cast<std::size_t>(top.w()) * kChannels;
    const std::size_t top_bytes = line * static_cast<std::size_t>(top.h());
    const std::size_t bottom_bytes = line * static_cast<std::size_t>(bottom.h());
    auto* pixels = new unsigned char[top_bytes + bottom_bytes];
    std::memcpy(pixels, top.data()[0], top_bytes);
    std::memcpy(pixels + top_bytes, bottom.data()[0], bottom_bytes);
    auto image = std::make_unique<Fl_RGB_Image>(pixels, top.w(), top.h() + bottom.h(), kChannels);
    image->alloc_array = 1;  // the image frees the pixels
    return image;
}

}  // namespace

int jpeg_scale_eighths(int width, int height, int want_w, int want_h) {
    for (int n = 1; n < kDenominator; ++n)
        if (scaled_side(width, n) >= want_w && scaled_side(height, n) >= want_h) return n;
    return kDenominator;
}

std::unique_ptr<Fl_RGB_Image> decode_jpeg_at_least(const unsigned char* data, std::size_t size, int want_w,
                                                   int want_h) {
    const Request whole{std::max(want_w, 1), std::max(want_h, 1), 0, 0};
    const JpegLowerPart lower = jpeg_lower_part(data, size);
    if (lower.bytes.empty()) return decode(data, size, whole);
    const int eighths = jpeg_scale_eighths(lower.width, lower.height, whole.at_least_w, whole.at_least_h);
    // Above this scale the colour is smoothed across rows, so the parts
    // would not meet exactly.
    if (eighths > kLargestCutScale) return decode(data, size, whole);
    // The lower part on a thread of its own; the upper part here, from the
    // whole picture's bytes, stopping where the lower part begins.
    std::unique_ptr<Fl_RGB_Image> bottom;
    std::thread lower_decoder([&] { bottom = decode(lower.bytes.data(), lower.bytes.size(), Request{0, 0, 0, 0, eighths}); });
    const int top_rows = static_cast<int>(scaled_side(lower.top_rows, eighths));
    std::unique_ptr<Fl_RGB_Image> top = decode(data, size, Request{0, 0, 0, top_rows, eighths});
    lower_decoder.join();
    if (!top || !bottom || top->w() != bottom->w() || top->h() != top_rows) return nullptr;
    return stacked(*top, *bottom);
}

std::unique_ptr<Fl_RGB_Image> decode_jpeg_top_left(const unsigned char* data, std::size_t size, int keep_w,
                                                   int keep_h) {
    if (keep_w <= 0 || keep_h <= 0) return nullptr;
    return decode(data, size, Request{0, 0, keep_w, keep_h});
}

}  // namespace tk::fltk
