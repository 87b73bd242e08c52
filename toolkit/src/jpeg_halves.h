#pragma once
// A baseline JPEG with a restart marker after every row of blocks can be
// cut in two at such a marker: the lower part, with the picture's own
// headers told its smaller height, is a JPEG of its own. The two parts then
// decode at the same time, on two threads, into the same picture.
#include <cstddef>
#include <vector>

namespace tk::fltk {

struct JpegLowerPart {
    std::vector<unsigned char> bytes;  // empty: the picture cannot be cut
    int top_rows = 0;                  // rows of the picture above it, at its own size
    int width = 0, height = 0;         // the whole picture's
    std::size_t sof_at = 0;            // where the frame header starts
    std::size_t cut_at = 0;            // the restart marker the upper part ends before
};

// Cuts near the middle, at a row of blocks whose restart marker is RST7,
// so that the lower part's markers count from RST0 as a JPEG's must.
JpegLowerPart jpeg_lower_part(const unsigned char* data, std::size_t size);

// The part above the cut as a JPEG of its own (its headers told its
// height, its data ended there): for decoders that cannot stop early.
std::vector<unsigned char> jpeg_upper_part(const unsigned char* data, const JpegLowerPart& lower);

}  // namespace tk::fltk
