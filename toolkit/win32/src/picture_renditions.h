#pragma once
// Built-in pictures that also come as a smaller rendition of the same pixels:
// where one is drawn no larger than that, the rendition is what gets decoded.
#include <optional>

#include "toolkit/types.h"

namespace tk::win32 {

// The smallest rendition of `picture` at least `width` x `height` pixels,
// when there is one smaller than the picture itself.
std::optional<Picture> smaller_rendition(const Picture& picture, int width, int height);

}  // namespace tk::win32
