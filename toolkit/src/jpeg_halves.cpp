/*
 * Scans a baseline JPEG's headers and coded data for a restart marker near the middle. It builds
 * the part below that marker as a JPEG of its own: it copies every header up to the scan, patches
 * the frame height and appends the data after the marker. jpeg_upper_part reuses the offsets
 * recorded here, so it must be given the same bytes.
 */
#include "jpeg_halves.h"

#include <algorithm>

namespace tk::fltk {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kSof0 = 0xC0, kSof1 = 0xC1, kDri = 0xDD, kSos = 0xDA;
constexpr unsigned char kRst0 = 0xD0, kRst7 = 0xD7;
constexpr int kRestartCycle = 8;

int big_endian(const unsigned char* p) { return (p[0] << 8) | p[1]; }

}  // namespace

JpegLowerPart jpeg_lower_part(const unsigned char* data, std::size_t size) {
    JpegLowerPart none;
    if (data == nullptr || size < 4 || data[0] != kMarker || data[1] != 0xD8) return none;
    std::size_t at = 2, sof = 0, scan = 0;
    int restart_interval = 0, width = 0, height = 0, h_max = 1, v_max = 1;
    // The headers, up to the one scan of a baseline picture.
    while (scan == 0) {
        if (at + 4 > size || data[at] != kMarker) return none;
        const unsigned char type = data[at + 1];
        const std::size_t length = static_cast<std::size_t>(big_endian(data + at + 2));
        // A segment's length counts its own two bytes but not the marker, so the next marker is at
        // at + 2 + length.
        if (length < 2 || at + 2 + length > size) return none;
        const unsigned char* body = data + at + 4;
        if (type == kSof0 || type == kSof1) {
            if (length < 8) return none;
            sof = at;
            height = big_endian(body + 1);
            width = big_endian(body + 3);
            const int components = body[5];
            // The frame header needs 6 fixed bytes after the length plus 3 bytes per component.
            if (length < static_cast<std::size_t>(8 + 3 * components)) return none;
            for (int c = 0; c < components; ++c) {
                h_max = std::max(h_max, body[7 + 3 * c] >> 4);
                v_max = std::max(v_max, body[7 + 3 * c] & 0x0F);
            }
        } else if (type >= 0xC2 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC) {
            return none;  // progressive and the rest: not cut
        } else if (type == kDri) {
            if (length < 4) return none;
            restart_interval = big_endian(body);
        } else if (type == kSos) {
            scan = at + 2 + length;
        }
        at += 2 + length;
    }
    if (sof == 0 || width <= 0 || height <= 0) return none;
    // A restart marker must close each row of blocks, and at least 16 rows are needed so the cut
    // row is at least 8. For example, height 480 with vertical sampling 2 gives 16-pixel rows, 30
    // of them. 30 / 2 = 15, rounded down to a multiple of 8, cuts after row 8, so top_rows is 128
    // and the lower part is 352 high.
    const int row_height = 8 * v_max;
    const int blocks_per_row = (width + 8 * h_max - 1) / (8 * h_max);
    const int rows = (height + row_height - 1) / row_height;
    if (restart_interval != blocks_per_row || rows < 2 * kRestartCycle) return none;
    // The cut: after the RST7 that ends the row of blocks nearest the middle.
    const int cut_row = rows / 2 / kRestartCycle * kRestartCycle;
    int markers = 0;
    for (std::size_t i = scan; i + 1 < size; ++i) {
        if (data[i] != kMarker) continue;
        const unsigned char next = data[i + 1];
        if (next == 0x00 || next == kMarker) continue;  // a stuffed byte, or fill
        if (next < kRst0 || next > kRst7) return none;  // the scan ended first
        // Restart markers cycle from RST0 to RST7 from the scan's start, so the one ending row
        // cut_row, a multiple of 8, must be RST7.
        if (++markers < cut_row) continue;
        if (next != kRst7) return none;
        JpegLowerPart part;
        part.top_rows = cut_row * row_height;
        part.width = width;
        part.height = height;
        part.bytes.assign(data, data + scan);
        const int lower_height = height - part.top_rows;
        // Bytes 5 and 6 after the frame marker hold the height, high byte first.
        part.bytes[sof + 5] = static_cast<unsigned char>(lower_height >> 8);
        part.bytes[sof + 6] = static_cast<unsigned char>(lower_height & 0xFF);
        part.bytes.insert(part.bytes.end(), data + i + 2, data + size);
        part.sof_at = sof;
        part.cut_at = i;
        return part;
    }
    return none;
}

std::vector<unsigned char> jpeg_upper_part(const unsigned char* data, const JpegLowerPart& lower) {
    if (lower.bytes.empty()) return {};
    // Copies up to, but not including, the RST7 at the cut, then gives the frame the upper part's
    // height.
    std::vector<unsigned char> upper(data, data + lower.cut_at);
    upper[lower.sof_at + 5] = static_cast<unsigned char>(lower.top_rows >> 8);
    upper[lower.sof_at + 6] = static_cast<unsigned char>(lower.top_rows & 0xFF);
    upper.push_back(kMarker);
    upper.push_back(0xD9);  // the end of the picture
    return upper;
}

}  // namespace tk::fltk
