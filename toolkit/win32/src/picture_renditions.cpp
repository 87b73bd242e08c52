#include "picture_renditions.h"

#include "pictures/pictures.h"

namespace tk::win32 {

std::optional<Picture> smaller_rendition(const Picture& picture, int width, int height) {
    // The platform's loader cannot decode a JPEG at a reduced scale, so the
    // large cloud would cost its full decode for a window a tenth its size.
    if (picture.data != pictures::cloud_jpeg().data) return std::nullopt;
    if (width > pictures::kCloudSmallWidth || height > pictures::kCloudSmallHeight) return std::nullopt;
    const pictures::Blob small = pictures::cloud_small_jpeg();
    Picture rendition;
    rendition.format = Picture::Format::Jpeg;
    rendition.data = small.data;
    rendition.size = small.size;
    rendition.width = pictures::kCloudSmallWidth;
    rendition.height = pictures::kCloudSmallHeight;
    rendition.origin = picture.origin;
    return rendition;
}

}  // namespace tk::win32
