#include "picture_images.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_GIF_Image.H>
#include <FL/Fl_JPEG_Image.H>
#include <FL/Fl_PNG_Image.H>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>

namespace tk::fltk {

namespace {

constexpr std::size_t kMaxCachedSizes = 4;

// FLTK reads GIF and BMP only from files: a private temporary copy.
std::unique_ptr<Fl_Image> decode_through_file(const Picture& picture) {
    std::error_code error;
    const auto dir = std::filesystem::temp_directory_path(error);
    if (error) return nullptr;
    std::string name = (dir / "hwm-picture-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
    std::size_t done = 0;
    while (done < picture.size) {
        const ssize_t n = write(fd, picture.data + done, picture.size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    std::unique_ptr<Fl_Image> image;
    if (done == picture.size) {
        if (picture.format == Picture::Format::Gif)
            image = std::make_unique<Fl_GIF_Image>(name.c_str());
        else
            image = std::make_unique<Fl_BMP_Image>(name.c_str());
    }
    unlink(name.c_str());
    return image;
}

std::unique_ptr<Fl_RGB_Image> decode(const Picture& picture) {
    if (picture.data == nullptr || picture.size == 0) return nullptr;
    std::unique_ptr<Fl_Image> image;
    switch (picture.format) {
        case Picture::Format::Jpeg: image = std::make_unique<Fl_JPEG_Image>("picture", picture.data); break;
        case Picture::Format::Png:
            image = std::make_unique<Fl_PNG_Image>("picture", picture.data, static_cast<int>(picture.size));
            break;
        case Picture::Format::Gif:
        case Picture::Format::Bmp: image = decode_through_file(picture); break;
    }
    if (!image || image->w() <= 0 || image->h() <= 0 || image->d() == 0) return nullptr;
    // Pixmaps (GIF) become RGB images so every picture scales the same way.
    if (auto* rgb = dynamic_cast<Fl_RGB_Image*>(image.get())) {
        image.release();
        return std::unique_ptr<Fl_RGB_Image>(rgb);
    }
    return nullptr;
}

template <class Map>
void trim(Map& map) {
    if (map.size() >= kMaxCachedSizes) map.clear();
}

}  // namespace

PictureImage::PictureImage(const Picture& picture) : picture_(picture), decoded_(decode(picture)) {}

int PictureImage::width() const { return decoded_ ? decoded_->w() : 0; }
int PictureImage::height() const { return decoded_ ? decoded_->h() : 0; }

Fl_Image* PictureImage::stretched(int w, int h) {
    if (!decoded_ || w <= 0 || h <= 0) return nullptr;
    if (w == decoded_->w() && h == decoded_->h()) return decoded_.get();
    auto it = stretched_.find({w, h});
    if (it != stretched_.end()) return it->second.get();
    trim(stretched_);
    Fl_RGB_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
    auto& slot = stretched_[{w, h}];
    slot.reset(decoded_->copy(w, h));
    return slot.get();
}

Fl_Image* PictureImage::top_left(int w, int h) {
    if (!decoded_ || w <= 0 || h <= 0) return nullptr;
    w = std::min(w, decoded_->w());
    h = std::min(h, decoded_->h());
    if (w == decoded_->w() && h == decoded_->h()) return decoded_.get();
    auto it = cropped_.find({w, h});
    if (it != cropped_.end()) return it->second.get();
    trim(cropped_);
    const int depth = decoded_->d();
    const int line = decoded_->ld() ? decoded_->ld() : decoded_->w() * depth;
    const auto* source = reinterpret_cast<const unsigned char*>(decoded_->data()[0]);
    auto* pixels = new unsigned char[static_cast<std::size_t>(w) * h * depth];
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * w * depth, source + static_cast<std::size_t>(y) * line,
                    static_cast<std::size_t>(w) * depth);
    auto crop = std::make_unique<Fl_RGB_Image>(pixels, w, h, depth);
    crop->alloc_array = 1;  // the image frees the pixels
    auto& slot = cropped_[{w, h}];
    slot = std::move(crop);
    return slot.get();
}

PictureImage& PictureCache::get(const Picture& picture) {
    auto& slot = images_[{picture.data, picture.size}];
    if (!slot) slot = std::make_unique<PictureImage>(picture);
    return *slot;
}

}  // namespace tk::fltk
