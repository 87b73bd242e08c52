#pragma once

// The program's pictures, drawn by a generator at build time and embedded here.

#include <cstddef>

namespace pictures {

struct Blob {
  const unsigned char* data;
  std::size_t size;
};

Blob cloud_jpeg();   // white clouds in a blue sky, kCloudWidth x kCloudHeight
// The same picture averaged down to kCloudSmallWidth x kCloudSmallHeight: a
// fraction of the decode where it is drawn no larger than that.
Blob cloud_small_jpeg();
Blob sunset_jpeg();  // violet-to-pink evening sky, kSunsetWidth x kSunsetHeight
Blob icon_png();     // the program icon, kIconSize x kIconSize with alpha
Blob icon_ico();     // the same as a Windows icon file (one 32-bit bitmap image)

// The icon as straight (not premultiplied) RGBA rows, top row first:
// kIconSize * kIconSize * 4 bytes.
const unsigned char* icon_rgba32();

inline constexpr int kCloudWidth = 2380, kCloudHeight = 2024, kCloudSmallWidth = 800, kCloudSmallHeight = 680,
                     kSunsetWidth = 477, kSunsetHeight = 375,
                     kIconSize = 32;

}  // namespace pictures
