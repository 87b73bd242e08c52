#include "stretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tk::fltk {

namespace {

constexpr int kOne = 256;  // weights in 1/256

struct Sample {
    int first;   // the pixel before the place
    int second;  // the pixel after it (the same at the edges)
    int weight;  // of the second, 0 to kOne
};

// Where each of `to` pixels lies among `from`: pixel centres map onto pixel
// centres, so both edges line up.
std::vector<Sample> samples(int from, int to) {
    std::vector<Sample> out(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double place = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        const int first = static_cast<int>(place);
        const int second = std::min(first + 1, from - 1);
        out[static_cast<std::size_t>(i)] = {first, second, static_cast<int>((place - first) * kOne + 0.5)};
    }
    return out;
}

}  // namespace

std::unique_ptr<Fl_RGB_Image> stretched_bilinear(const Fl_RGB_Image& image, int w, int h) {
    const int depth = image.d();
    const int line = image.ld() ? image.ld() : image.w() * depth;
    const auto* source = reinterpret_cast<const unsigned char*>(image.data()[0]);
    const std::vector<Sample> columns = samples(image.w(), w);
    const std::vector<Sample> rows = samples(image.h(), h);
    auto* pixels = new unsigned char[static_cast<std::size_t>(w) * h * depth];
    unsigned char* out = pixels;
    for (const Sample& row : rows) {
        const unsigned char* upper = source + static_cast<std::ptrdiff_t>(row.first) * line;
        const unsigned char* lower = source + static_cast<std::ptrdiff_t>(row.second) * line;
        for (const Sample& column : columns) {
            const unsigned char* a = upper + column.first * depth;
            const unsigned char* b = upper + column.second * depth;
            const unsigned char* c = lower + column.first * depth;
            const unsigned char* d = lower + column.second * depth;
            for (int k = 0; k < depth; ++k) {
                const std::uint32_t top = a[k] * (kOne - column.weight) + b[k] * column.weight;
                const std::uint32_t bottom = c[k] * (kOne - column.weight) + d[k] * column.weight;
                *out++ = static_cast<unsigned char>(
                    (top * (kOne - row.weight) + bottom * row.weight + kOne * kOne / 2) / (kOne * kOne));
            }
        }
    }
    auto result = std::make_unique<Fl_RGB_Image>(pixels, w, h, depth);
    result->alloc_array = 1;  // the image frees the pixels
    return result;
}

}  // namespace tk::fltk
