// Draws the program's pictures procedurally and writes them, together with a
// C++ source file that embeds them, into the folder given as the only argument:
//   cloud.jpg   - white clouds in a blue sky (window background)
//   cloud_small.jpg - the same pixels averaged down to kCloudSmallWidth x kCloudSmallHeight,
//                 for drawing code that shows the cloud far smaller than its size
//   sunset.jpg  - violet-to-pink evening sky
//   icon.png    - 32x32 gavel under the year "2020"
//   icon.ico    - the same icon as a Windows icon file, for the programs' resources
//   pictures.cpp - the four files and the icon's RGBA pixels as byte arrays
// Everything is seeded with constants so that every build produces the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "pictures/pictures.h"

namespace {

using pictures::kCloudHeight;
using pictures::kCloudSmallHeight;
using pictures::kCloudSmallWidth;
using pictures::kCloudWidth;
using pictures::kIconSize;
using pictures::kSunsetHeight;
using pictures::kSunsetWidth;

// ---------------------------------------------------------------- basics

struct Color {
  float r, g, b;
};

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

float smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

struct GradientStop {
  float at;
  Color color;
};

// Piecewise linear colour ramp over t in [0, 1]; stops are sorted by `at`.
template <std::size_t N>
Color gradient(const std::array<GradientStop, N>& stops, float t) {
  for (std::size_t i = 1; i < N; ++i) {
    if (t <= stops[i].at) {
      const float local = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
      return mix(stops[i - 1].color, stops[i].color, std::max(local, 0.0f));
    }
  }
  return stops.back().color;
}

std::uint32_t hash2(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
                    (static_cast<std::uint32_t>(y) * 0xd8163841u);
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Uniform in [0, 1).
float hash_unit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return static_cast<float>(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// 8-bit RGB image; channels are rounded with a little noise so that the
// smooth gradients do not band after quantisation.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;

  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {}

  void set(int x, int y, Color c) {
    const float dither = hash_unit(x, y, 0x5eed) - 0.5f;
    unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = to_byte(c.r + dither);
    p[1] = to_byte(c.g + dither);
    p[2] = to_byte(c.b + dither);
  }

  static unsigned char to_byte(float v) {
    return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
  }
};

// ---------------------------------------------------------------- noise

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of a hashed unit gradient at lattice point (ix, iy) with (dx, dy).
float lattice_gradient(std::int32_t ix, std::int32_t iy, float dx, float dy, std::uint32_t seed) {
  static const std::array<std::array<float, 2>, 8> kDirections = {{{1.0f, 0.0f},
                                                                    {-1.0f, 0.0f},
                                                                    {0.0f, 1.0f},
                                                                    {0.0f, -1.0f},
                                                                    {0.7071f, 0.7071f},
                                                                    {-0.7071f, 0.7071f},
                                                                    {0.7071f, -0.7071f},
                                                                    {-0.7071f, -0.7071f}}};
  const auto& g = kDirections[hash2(ix, iy, seed) & 7u];
  return g[0] * dx + g[1] * dy;
}

// Perlin gradient noise, roughly in [-0.7, 0.7].
float gradient_noise(float x, float y, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iy = static_cast<std::int32_t>(fy);
  const float dx = x - fx;
  const float dy = y - fy;
  const float n00 = lattice_gradient(ix, iy, dx, dy, seed);
  const float n10 = lattice_gradient(ix + 1, iy, dx - 1.0f, dy, seed);
  const float n01 = lattice_gradient(ix, iy + 1, dx, dy - 1.0f, seed);
  const float n11 = lattice_gradient(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f, seed);
  const float u = fade(dx);
  const float v = fade(dy);
  const float top = n00 + (n10 - n00) * u;
  const float bottom = n01 + (n11 - n01) * u;
  return top + (bottom - top) * v;
}

// Fractal sum of octaves; each octave is rotated so lattice axes do not line up.
float fractal_noise(float x, float y, int octaves, float gain, std::uint32_t seed) {
  constexpr float kCos = 0.8f;
  constexpr float kSin = 0.6f;
  float sum = 0.0f;
  float amplitude = 1.0f;
  float norm = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += amplitude * gradient_noise(x, y, seed + static_cast<std::uint32_t>(octave) * 101u);
    norm += amplitude;
    amplitude *= gain;
    const float rx = (kCos * x - kSin * y) * 2.03f;
    const float ry = (kSin * x + kCos * y) * 2.03f;
    x = rx;
    y = ry;
  }
  return sum / norm;
}

// ---------------------------------------------------------------- cloud picture

// Deep blue overhead, paler and hazier towards the horizon below the frame.
Color sky_gradient(float t) {
  static const std::array<GradientStop, 3> kStops = {{{0.00f, {22.0f, 78.0f, 168.0f}},
                                                      {0.55f, {62.0f, 128.0f, 206.0f}},
                                                      {1.00f, {156.0f, 198.0f, 236.0f}}}};
  return gradient(kStops, t);
}

// Raw cloud field for a pixel: values above about 0.02 are cloud. The plane of
// clouds is seen in a mild perspective: further down the frame they get
// smaller and flatter.
float cloud_field(int x, int y) {
  const float u = (static_cast<float>(x) - kCloudWidth * 0.5f) / kCloudHeight;
  const float v = static_cast<float>(y) / kCloudHeight;
  const float depth = 1.0f + 1.3f * v * v;
  const float px = u * depth * 2.6f;
  const float py = (v + 0.9f * v * v * v) * 3.4f;
  const float warp = 0.35f * fractal_noise(px * 0.7f + 11.0f, py * 0.7f, 3, 0.5f, 0xc10d);
  const float shape = fractal_noise(px + warp, py - warp, 7, 0.52f, 0xa11ce);
  const float coverage = 0.12f * fractal_noise(px * 0.35f, py * 0.35f + 5.0f, 2, 0.5f, 0xface);
  return shape + coverage;
}

float cloud_opacity(float field) { return smoothstep(0.02f, 0.28f, field); }

struct Grid {
  int width = 0;
  int height = 0;
  std::vector<float> values;

  Grid(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h) {}

  float& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
  float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }

  // Bilinear lookup with coordinates clamped to the grid.
  float sample(float x, float y) const {
    x = std::clamp(x, 0.0f, width - 1.001f);
    y = std::clamp(y, 0.0f, height - 1.001f);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const float fx = x - ix, fy = y - iy;
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
  }
};

Grid cloud_field_grid() {
  Grid field(kCloudWidth, kCloudHeight);
  for (int y = 0; y < kCloudHeight; ++y)
    for (int x = 0; x < kCloudWidth; ++x) field.at(x, y) = cloud_field(x, y);
  return field;
}

constexpr int kCoarseCell = 8;

// Opacity averaged over small cells: smooth enough to march through for
// shadows without picking up streaks from the fine detail.
Grid coarse_opacity(const Grid& field) {
  Grid coarse(field.width / kCoarseCell, field.height / kCoarseCell);
  for (int cy = 0; cy < coarse.height; ++cy)
    for (int cx = 0; cx < coarse.width; ++cx) {
      float sum = 0.0f;
      for (int y = 0; y < kCoarseCell; ++y)
        for (int x = 0; x < kCoarseCell; ++x)
          sum += cloud_opacity(field.at(cx * kCoarseCell + x, cy * kCoarseCell + y));
      coarse.at(cx, cy) = sum / (kCoarseCell * kCoarseCell);
    }
  return coarse;
}

// How much cloud lies between a pixel and the sun above it: thick clouds get
// grey undersides while their tops stay white.
float cloud_shadow(const Grid& coarse, int x, int y) {
  constexpr int kSteps = 8;
  constexpr float kStride = 1.6f;  // in coarse cells
  const float cx = (x + 0.5f) / kCoarseCell - 0.5f;
  const float cy = (y + 0.5f) / kCoarseCell - 0.5f;
  float sum = 0.0f;
  for (int step = 1; step <= kSteps; ++step) sum += coarse.sample(cx, cy - step * kStride);
  return sum / kSteps;
}

// Relief of the billows: where the cloud thickens downwards the pixel is on
// the lower, shaded side of a billow; where it thins it faces the sun.
float billow_relief(const Grid& coarse, int x, int y) {
  const float cx = (x + 0.5f) / kCoarseCell - 0.5f;
  const float cy = (y + 0.5f) / kCoarseCell - 0.5f;
  return coarse.sample(cx, cy) - coarse.sample(cx, cy - 2.5f);
}

RgbImage draw_cloud_picture() {
  const Grid field = cloud_field_grid();
  const Grid coarse = coarse_opacity(field);
  const Color lit{253.0f, 253.0f, 255.0f};
  const Color shade{146.0f, 162.0f, 196.0f};
  RgbImage image(kCloudWidth, kCloudHeight);
  for (int y = 0; y < kCloudHeight; ++y) {
    const Color sky = sky_gradient(static_cast<float>(y) / (kCloudHeight - 1));
    for (int x = 0; x < kCloudWidth; ++x) {
      const float opacity = cloud_opacity(field.at(x, y));
      if (opacity <= 0.0f) {
        image.set(x, y, sky);
        continue;
      }
      const float thickness = smoothstep(0.1f, 0.55f, field.at(x, y));
      const float darkness = 0.8f * cloud_shadow(coarse, x, y) * (0.35f + 0.65f * thickness) +
                             0.9f * billow_relief(coarse, x, y);
      // Squaring keeps lightly shaded parts white and greys only deep shadow.
      const float shading = std::clamp(darkness, 0.0f, 1.0f);
      const Color body = mix(lit, shade, shading * shading);
      // Thin edges let some sky through, which keeps the outline soft.
      image.set(x, y, mix(sky, body, std::pow(opacity, 0.7f)));
    }
  }
  return image;
}

// Each target pixel is the mean of the source pixels it covers, a pixel cut
// by its edge counting by the part inside (no ringing, no dropped rows).
std::vector<float> box_weights_1d(int from, int to, int target, int& first) {
  const double scale = static_cast<double>(from) / to;
  const double start = target * scale, end = (target + 1) * scale;
  first = static_cast<int>(start);
  std::vector<float> weights;
  for (int i = first; i < from && i < end; ++i)
    weights.push_back(static_cast<float>((std::min<double>(i + 1, end) - std::max<double>(i, start)) / scale));
  return weights;
}

RgbImage averaged_down(const RgbImage& source, int width, int height) {
  // Rows first, then columns: the box filter is separable.
  std::vector<float> rows(static_cast<std::size_t>(source.width) * height * 3, 0.0f);
  for (int y = 0; y < height; ++y) {
    int first = 0;
    const auto weights = box_weights_1d(source.height, height, y, first);
    for (std::size_t k = 0; k < weights.size(); ++k) {
      const unsigned char* in = &source.pixels[static_cast<std::size_t>(first + k) * source.width * 3];
      float* out = &rows[static_cast<std::size_t>(y) * source.width * 3];
      for (int i = 0; i < source.width * 3; ++i) out[i] += weights[k] * in[i];
    }
  }
  RgbImage image(width, height);
  for (int x = 0; x < width; ++x) {
    int first = 0;
    const auto weights = box_weights_1d(source.width, width, x, first);
    for (int y = 0; y < height; ++y) {
      float sum[3] = {0, 0, 0};
      for (std::size_t k = 0; k < weights.size(); ++k)
        for (int c = 0; c < 3; ++c)
          sum[c] += weights[k] * rows[(static_cast<std::size_t>(y) * source.width + first + k) * 3 + c];
      unsigned char* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      for (int c = 0; c < 3; ++c) p[c] = RgbImage::to_byte(sum[c]);
    }
  }
  return image;
}

// ---------------------------------------------------------------- sunset picture

Color evening_gradient(float t) {
  static const std::array<GradientStop, 5> kStops = {{{0.00f, {46.0f, 30.0f, 92.0f}},
                                                      {0.35f, {104.0f, 56.0f, 138.0f}},
                                                      {0.62f, {190.0f, 92.0f, 152.0f}},
                                                      {0.84f, {240.0f, 134.0f, 146.0f}},
                                                      {1.00f, {255.0f, 184.0f, 124.0f}}}};
  return gradient(kStops, t);
}

// Glow of the sun just below the horizon, a little right of the centre.
float sun_glow(float x, float y) {
  const float dx = (x - 0.62f) * 1.2f;
  const float dy = (y - 1.08f) * 1.9f;
  return std::exp(-(dx * dx + dy * dy) * 5.0f);
}

// Thin streaks of cloud, stretched sideways and kept to the lower sky.
float streak_density(float x, float y) {
  const float n = fractal_noise(x * 2.2f, y * 16.0f, 5, 0.5f, 0x5e7);
  const float band = smoothstep(0.25f, 0.5f, y) * (1.0f - smoothstep(0.88f, 0.98f, y));
  return smoothstep(0.06f, 0.30f, n) * band * 0.85f;
}

RgbImage draw_sunset_picture() {
  const Color glow{255.0f, 200.0f, 140.0f};
  const Color cloud_high{168.0f, 96.0f, 160.0f};
  const Color cloud_low{255.0f, 178.0f, 170.0f};
  RgbImage image(kSunsetWidth, kSunsetHeight);
  for (int y = 0; y < kSunsetHeight; ++y) {
    const float v = static_cast<float>(y) / (kSunsetHeight - 1);
    for (int x = 0; x < kSunsetWidth; ++x) {
      // Noise runs in picture heights so the streaks keep their shape; the
      // glow is placed in fractions of the width.
      const float noise_x = static_cast<float>(x) / (kSunsetHeight - 1);
      const float u = static_cast<float>(x) / (kSunsetWidth - 1);
      const float sun = sun_glow(u, v);
      Color sky = mix(evening_gradient(v), glow, sun * 0.55f);
      const Color cloud = mix(cloud_high, cloud_low, smoothstep(0.3f, 0.95f, v));
      sky = mix(sky, add(cloud, scale(glow, sun * 0.2f)), streak_density(noise_x, v));
      image.set(x, y, sky);
    }
  }
  return image;
}

// ---------------------------------------------------------------- icon

struct Rgba {
  float r, g, b, a;
};

// Straight (not premultiplied) RGBA, as window icons and PNG expect.
struct RgbaImage {
  std::array<Rgba, kIconSize * kIconSize> pixels{};

  Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * kIconSize + x]; }

  // Porter-Duff "over" with a colour of the given coverage.
  void blend(int x, int y, Color c, float coverage) {
    if (coverage <= 0.0f) return;
    Rgba& dst = at(x, y);
    const float out_a = coverage + dst.a * (1.0f - coverage);
    const auto over = [&](float src, float under) {
      return (src * coverage + under * dst.a * (1.0f - coverage)) / out_a;
    };
    dst = {over(c.r, dst.r), over(c.g, dst.g), over(c.b, dst.b), out_a};
  }

  std::vector<unsigned char> bytes() const {
    std::vector<unsigned char> out;
    out.reserve(pixels.size() * 4);
    for (const Rgba& p : pixels) {
      out.push_back(RgbImage::to_byte(p.r));
      out.push_back(RgbImage::to_byte(p.g));
      out.push_back(RgbImage::to_byte(p.b));
      out.push_back(RgbImage::to_byte(p.a * 255.0f));
    }
    return out;
  }
};

// 5x7 digit glyphs, one string per row, '#' = ink.
using Glyph = std::array<std::string_view, 7>;

const Glyph& digit_glyph(char digit) {
  static const std::array<Glyph, 10> kDigits = {{
      {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},
      {"  #  ", " ##  ", "# #  ", "  #  ", "  #  ", "  #  ", "#####"},
      {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
      {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "},
      {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
      {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
      {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "},
      {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
      {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
      {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "},
  }};
  return kDigits.at(static_cast<std::size_t>(digit - '0'));
}

// Ink mask of a text row; each glyph pixel is doubled sideways so the strokes
// are two pixels wide and stay legible at icon size.
std::array<std::array<bool, kIconSize>, kIconSize> text_mask(std::string_view text, int left, int top) {
  std::array<std::array<bool, kIconSize>, kIconSize> mask{};
  constexpr int kAdvance = 7;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = digit_glyph(text[i]);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (glyph[row][col] != '#') continue;
        const int x = left + static_cast<int>(i) * kAdvance + col;
        mask[top + row][x] = true;
        mask[top + row][x + 1] = true;
      }
  }
  return mask;
}

// Year in dark ink with a pale halo so it reads on light and dark backgrounds.
void draw_year(RgbaImage& icon, std::string_view year) {
  const int left = (kIconSize - (static_cast<int>(year.size()) * 7 - 1)) / 2;
  const auto mask = text_mask(year, left, 1);
  const Color ink{28.0f, 44.0f, 110.0f};
  const Color halo{255.0f, 248.0f, 225.0f};
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      if (mask[y][x]) continue;
      bool near_ink = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < kIconSize && ny < kIconSize && mask[ny][nx]) near_ink = true;
        }
      if (near_ink) icon.blend(x, y, halo, 0.85f);
    }
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x)
      if (mask[y][x]) icon.blend(x, y, ink, 1.0f);
}

// A rounded box in its own frame: centre, half extents, corner radius, angle.
struct Box {
  float cx, cy, half_w, half_h, radius, angle;

  // Point in the box's frame, x along its length.
  std::array<float, 2> local(float x, float y) const {
    const float dx = x - cx, dy = y - cy;
    const float c = std::cos(angle), s = std::sin(angle);
    return {dx * c + dy * s, -dx * s + dy * c};
  }

  bool contains(float x, float y) const {
    const auto [lx, ly] = local(x, y);
    const float qx = std::abs(lx) - half_w + radius;
    const float qy = std::abs(ly) - half_h + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius <= 0.0f;
  }
};

// Colour of a point on a part of the gavel: turned wood is lit from above,
// so brightness follows the across-axis position.
using Shader = Color (*)(const Box&, float, float);

Color wood_across(Color base, float across) {
  const float light = 1.15f - 0.55f * across * across - 0.25f * across;
  return scale(base, light);
}

Color shade_head(const Box& box, float x, float y) {
  const auto [lx, ly] = box.local(x, y);
  const float across = ly / box.half_h;
  const bool band = std::abs(lx) > box.half_w - 2.2f && std::abs(lx) < box.half_w - 1.0f;
  const Color wood{150.0f, 88.0f, 42.0f};
  const Color brass{214.0f, 168.0f, 62.0f};
  return wood_across(band ? brass : wood, across);
}

Color shade_handle(const Box& box, float x, float y) {
  const float ly = box.local(x, y)[1];
  return wood_across({176.0f, 112.0f, 58.0f}, ly / box.half_h);
}

Color shade_block(const Box& box, float x, float y) {
  const float ly = box.local(x, y)[1];
  const Color top{150.0f, 92.0f, 48.0f};
  const Color side{98.0f, 56.0f, 28.0f};
  return ly < -box.half_h + 1.6f ? top : side;
}

// Supersamples one part and lays it over what is already drawn.
void draw_part(RgbaImage& icon, const Box& box, Shader shader) {
  constexpr int kGrid = 4;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      Color sum{0.0f, 0.0f, 0.0f};
      int hits = 0;
      for (int sy = 0; sy < kGrid; ++sy)
        for (int sx = 0; sx < kGrid; ++sx) {
          const float px = x + (sx + 0.5f) / kGrid;
          const float py = y + (sy + 0.5f) / kGrid;
          if (!box.contains(px, py)) continue;
          sum = add(sum, shader(box, px, py));
          ++hits;
        }
      if (hits == 0) continue;
      icon.blend(x, y, scale(sum, 1.0f / hits), static_cast<float>(hits) / (kGrid * kGrid));
    }
}

// Outline so the wooden parts stand apart from dark backgrounds and each other.
Color dark_outline(const Box&, float, float) { return {52.0f, 28.0f, 14.0f}; }

void draw_outlined_part(RgbaImage& icon, const Box& box, Shader shader) {
  constexpr float kWidth = 0.8f;
  const Box border{box.cx, box.cy, box.half_w + kWidth, box.half_h + kWidth, box.radius + kWidth, box.angle};
  draw_part(icon, border, dark_outline);
  draw_part(icon, box, shader);
}

void draw_gavel(RgbaImage& icon) {
  constexpr float kTilt = 0.62f;  // radians; handle falls to the lower right
  const Box block{12.0f, 28.2f, 9.0f, 2.6f, 1.2f, 0.0f};
  const Box handle{19.5f, 20.5f, 9.0f, 1.35f, 1.3f, kTilt};
  const Box head{11.0f, 16.0f, 7.0f, 3.6f, 1.6f, kTilt + 1.5708f};
  draw_outlined_part(icon, block, shade_block);
  draw_outlined_part(icon, handle, shade_handle);
  draw_outlined_part(icon, head, shade_head);
}

RgbaImage draw_icon() {
  RgbaImage icon;
  draw_gavel(icon);
  draw_year(icon, "2020");
  return icon;
}

// ---------------------------------------------------------------- writers

std::vector<unsigned char> encode_jpeg(const RgbImage& image, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  // A restart marker after every row of blocks lets a large picture be
  // decoded in two parts at once.
  cinfo.restart_in_rows = 1;
  jpeg_start_compress(&cinfo, TRUE);
  const auto stride = static_cast<std::size_t>(image.width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    auto* row = const_cast<unsigned char*>(&image.pixels[cinfo.next_scanline * stride]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<unsigned char> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

std::vector<unsigned char> encode_png_rgba(const std::vector<unsigned char>& rgba, int size) {
  std::vector<unsigned char> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) throw std::runtime_error("libpng: out of memory");
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: encoding failed");
  }
  png_set_write_fn(png, &out, append_png_bytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y)
    png_write_row(png, &rgba[static_cast<std::size_t>(y) * size * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Up to four bytes of `value`, low byte first.
void append_le(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  if (bytes < 1 || bytes > 4) throw std::logic_error("append_le: 1 to 4 bytes");
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// One 32-bit image with its alpha channel, stored as a bitmap (not PNG) so
// that every Windows version and Wine read it: a BITMAPINFOHEADER of twice
// the height (the colour rows, then the mask), rows bottom first, pixels as
// BGRA, and a 1-bit mask that marks the fully transparent pixels.
std::vector<unsigned char> encode_ico_rgba(const std::vector<unsigned char>& rgba, int size) {
  const std::uint32_t mask_row = ((static_cast<std::uint32_t>(size) + 31) / 32) * 4;
  const std::uint32_t image_bytes = 40 + static_cast<std::uint32_t>(size * size * 4) + mask_row * size;
  std::vector<unsigned char> out;
  append_le(out, 0, 2);  // ICONDIR: reserved, type 1 (icon), one image
  append_le(out, 1, 2);
  append_le(out, 1, 2);
  out.push_back(static_cast<unsigned char>(size));  // ICONDIRENTRY: width, height
  out.push_back(static_cast<unsigned char>(size));
  out.push_back(0);  // no palette
  out.push_back(0);
  append_le(out, 1, 2);   // planes
  append_le(out, 32, 2);  // bits per pixel
  append_le(out, image_bytes, 4);
  append_le(out, 6 + 16, 4);  // the image follows the one entry
  append_le(out, 40, 4);      // BITMAPINFOHEADER
  append_le(out, static_cast<std::uint32_t>(size), 4);
  append_le(out, static_cast<std::uint32_t>(size * 2), 4);
  append_le(out, 1, 2);
  append_le(out, 32, 2);
  append_le(out, 0, 4);  // BI_RGB
  append_le(out, image_bytes - 40, 4);
  out.insert(out.end(), 4 * 4, 0);  // resolution, colours used and important
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<unsigned char> row(mask_row, 0);
    for (int x = 0; x < size; ++x)
      if (rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

void write_file(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void write_array(std::ostream& out, std::string_view name, const std::vector<unsigned char>& bytes) {
  out << "const unsigned char " << name << "[" << bytes.size() << "] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 24 == 0) out << "\n";
    out << static_cast<unsigned>(bytes[i]) << ',';
  }
  out << "\n};\n\n";
}

void write_embedding_source(const std::filesystem::path& path, const std::vector<unsigned char>& cloud,
                            const std::vector<unsigned char>& cloud_small,
                            const std::vector<unsigned char>& sunset, const std::vector<unsigned char>& icon_png,
                            const std::vector<unsigned char>& icon_ico, const std::vector<unsigned char>& icon_rgba) {
  std::ofstream out(path);
  out << "// Generated by generate_pictures at build time; do not edit.\n"
         "#include \"pictures/pictures.h\"\n\n"
         "namespace {\n\n";
  write_array(out, "kCloudJpeg", cloud);
  write_array(out, "kCloudSmallJpeg", cloud_small);
  write_array(out, "kSunsetJpeg", sunset);
  write_array(out, "kIconPng", icon_png);
  write_array(out, "kIconIco", icon_ico);
  write_array(out, "kIconRgba", icon_rgba);
  out << "}  // namespace\n\n"
         "namespace pictures {\n\n"
         "Blob cloud_jpeg() { return {kCloudJpeg, sizeof kCloudJpeg}; }\n"
         "Blob cloud_small_jpeg() { return {kCloudSmallJpeg, sizeof kCloudSmallJpeg}; }\n"
         "Blob sunset_jpeg() { return {kSunsetJpeg, sizeof kSunsetJpeg}; }\n"
         "Blob icon_png() { return {kIconPng, sizeof kIconPng}; }\n"
         "Blob icon_ico() { return {kIconIco, sizeof kIconIco}; }\n"
         "const unsigned char* icon_rgba32() { return kIconRgba; }\n\n"
         "}  // namespace pictures\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_pictures OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const RgbImage cloud_pixels = draw_cloud_picture();
    const auto cloud = encode_jpeg(cloud_pixels, 88);
    const auto cloud_small = encode_jpeg(averaged_down(cloud_pixels, kCloudSmallWidth, kCloudSmallHeight), 88);
    const auto sunset = encode_jpeg(draw_sunset_picture(), 90);
    const auto icon_rgba = draw_icon().bytes();
    const auto icon_png = encode_png_rgba(icon_rgba, kIconSize);
    write_file(folder / "cloud.jpg", cloud);
    write_file(folder / "cloud_small.jpg", cloud_small);
    write_file(folder / "sunset.jpg", sunset);
    const auto icon_ico = encode_ico_rgba(icon_rgba, kIconSize);
    write_file(folder / "icon.png", icon_png);
    write_file(folder / "icon.ico", icon_ico);
    write_embedding_source(folder / "pictures.cpp", cloud, cloud_small, sunset, icon_png, icon_ico, icon_rgba);
  } catch (const std::exception& error) {
    std::cerr << "generate_pictures: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
