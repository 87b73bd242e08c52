#pragma once
// What a window shows, pixel by pixel, for comparing what it draws.
#include <cstdint>
#include <optional>
#include <vector>

#include "x_display.h"

namespace e2e::x {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class Pixels {
public:
    Pixels(int width, int height, std::vector<Rgb> pixels);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// The window's client area as it is on the screen now; none when it
// cannot be read.
std::optional<Pixels> capture(const WindowId& window);

// How many pixels of `r` differ between two pictures of the same window.
int differences(const Pixels& a, const Pixels& b, const Rect& r);

// The four strips `inset` pixels wide just inside the edge of `r`.
std::vector<Rect> edges_of(const Rect& r, int inset);

}  // namespace e2e::x
