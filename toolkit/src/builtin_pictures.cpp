/*
 * Turns each picture compiled into the program into a Picture. The bytes stay the program's own,
 * so `owned` is left empty. The width and height come from the constants declared with the bytes,
 * not from decoding them.
 */
#include "toolkit/builtin_pictures.h"

#include "pictures/pictures.h"

namespace tk {

namespace {

// Points at the blob's bytes without copying them. `origin` names the picture for tests and
// messages.
Picture from_blob(pictures::Blob blob, Picture::Format format, int width, int height, const char* origin) {
    Picture p;
    p.format = format;
    p.data = blob.data;
    p.size = blob.size;
    p.width = width;
    p.height = height;
    p.origin = origin;
    return p;
}

}  // namespace

Picture cloud_picture() {
    return from_blob(pictures::cloud_jpeg(), Picture::Format::Jpeg, pictures::kCloudWidth, pictures::kCloudHeight,
                     "cloud");
}

Picture sunset_picture() {
    return from_blob(pictures::sunset_jpeg(), Picture::Format::Jpeg, pictures::kSunsetWidth, pictures::kSunsetHeight,
                     "sunset");
}

Picture icon_picture() {
    return from_blob(pictures::icon_png(), Picture::Format::Png, pictures::kIconSize, pictures::kIconSize, "icon");
}

}  // namespace tk
