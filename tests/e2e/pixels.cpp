/*
 * Reads a window's picture through the import tool into a flat, row-major array of RGB pixels, and
 * compares two such pictures over a rectangle. capture writes a binary PPM into a temporary
 * folder, checks its header and copies three bytes per pixel. differences and edges_of then work
 * on rectangles in the window's own pixel coordinates.
 */
#include "pixels.h"

#include <sstream>
#include <string>

#include "process.h"
#include "testsupport/base/temp_folder.h"

namespace e2e::x {

Pixels::Pixels(int width, int height, std::vector<Rgb> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

// Each pixel of r that lies outside either picture counts as a difference, so a rectangle reaching
// past the edge never compares equal. For example, a 4x4 rectangle compared against Pixels(0, 0,
// {}) gives 16.
int differences(const Pixels& a, const Pixels& b, const Rect& r) {
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (!a.contains(x, y) || !b.contains(x, y) || !(a.at(x, y) == b.at(x, y))) ++count;
    return count;
}

std::optional<Pixels> capture(const WindowId& window) {
    const testbase::TempFolder folder("hwm-capture");
    const std::string file = folder.root() + "/window.ppm";
    // A failed import gives a nonzero exit code, and a timed-out one keeps exit_code at -1, so
    // both give none.
    if (run_command({"import", "-window", window, "-depth", "8", "ppm:" + file}, 20s).exit_code != 0)
        return std::nullopt;
    const std::string bytes = testbase::read_file(file);
    // Binary PPM: "P6", width, height, largest value, one blank, the pixels.
    std::istringstream header(bytes);
    std::string magic;
    int width = 0, height = 0, largest = 0;
    header >> magic >> width >> height >> largest;
    // Only 8-bit samples are accepted, matching the -depth 8 request, so each pixel is exactly
    // three bytes.
    if (magic != "P6" || width <= 0 || height <= 0 || largest != 255) return std::nullopt;
    // tellg stands just after the largest value, and the + 1 skips the single whitespace byte that
    // follows it.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A truncated file gives none instead of reading past its end; a 2x2 picture, for example,
    // needs start + 12 bytes.
    if (bytes.size() < start + 3 * count) return std::nullopt;
    std::vector<Rgb> pixels(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data() + start + 3 * i);
        pixels[i] = Rgb{p[0], p[1], p[2]};
    }
    return Pixels(width, height, std::move(pixels));
}

// The strips are top, bottom, left and right, in that order, and each corner lies in two of them.
std::vector<Rect> edges_of(const Rect& r, int inset) {
    return {{r.x, r.y, r.w, inset},
            {r.x, r.y + r.h - inset, r.w, inset},
            {r.x, r.y, inset, r.h},
            {r.x + r.w - inset, r.y, inset, r.h}};
}

}  // namespace e2e::x
