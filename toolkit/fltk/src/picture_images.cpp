/*
 * Decodes pictures when first needed and keeps one image for each size drawn. PictureCache hands
 * out one PictureImage per byte range. JPEG is decoded by jpeg_decode straight at each size. Other
 * formats are decoded whole once, then stretched or cropped. Each per-size map is emptied when it
 * reaches four entries.
 */
#include "picture_images.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_GIF_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_PNG_Image.H>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "jpeg_decode.h"
#include "stretch.h"

namespace tk::fltk {

namespace {

// Each map is emptied when it holds four sizes, so a fifth size starts afresh.
constexpr std::size_t kMaxCachedSizes = 4;

// FLTK reads GIF and BMP only from files: a private temporary copy.
std::unique_ptr<Fl_Image> decode_through_file(const Picture& picture) {
    std::error_code error;
    const auto dir = std::filesystem::temp_directory_path(error);
    if (error) return nullptr;
    std::string name = (dir / "hwm-picture-XXXXXX").string();
    // mkstemp replaces the X's with a unique name and creates the file.
    const int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
    std::size_t done = 0;
    // Partial writes are continued; an error or a zero-byte write stops the loop.
    while (done < picture.size) {
        const ssize_t n = write(fd, picture.data + done, picture.size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    std::unique_ptr<Fl_Image> image;
    // Only a complete copy is decoded. The FLTK image reads the file in its constructor, so the
    // file can be unlinked right after.
    if (done == picture.size) {
        if (picture.format == Picture::Format::Gif)
            image = std::make_unique<Fl_GIF_Image>(name.c_str());
        else
            image = std::make_unique<Fl_BMP_Image>(name.c_str());
    }
    unlink(name.c_str());
    return image;
}

// The picture at its own size. JPEG pictures are drawn through jpeg_decode
// at the size they are drawn at instead.
std::unique_ptr<Fl_RGB_Image> decode_whole(const Picture& picture) {
    // Null or empty data decodes to null.
    if (picture.data == nullptr || picture.size == 0) return nullptr;
    std::unique_ptr<Fl_Image> image;
    if (picture.format == Picture::Format::Png)
        image = std::make_unique<Fl_PNG_Image>("picture", picture.data, static_cast<int>(picture.size));
    else if (picture.format == Picture::Format::Gif || picture.format == Picture::Format::Bmp)
        image = decode_through_file(picture);
    // A failed FLTK decode leaves a zero size or depth, so such an image is rejected.
    if (!image || image->w() <= 0 || image->h() <= 0 || image->d() == 0) return nullptr;
    // Pixmaps (GIF) become RGB images so every picture scales the same way.
    if (auto* pixmap = dynamic_cast<Fl_Pixmap*>(image.get())) return std::make_unique<Fl_RGB_Image>(pixmap);
    if (auto* rgb = dynamic_cast<Fl_RGB_Image*>(image.get())) {
        // Ownership moves to a pointer of the derived type without copying pixels.
        image.release();
        return std::unique_ptr<Fl_RGB_Image>(rgb);
    }
    // Any other image kind is treated as undecodable.
    return nullptr;
}

std::unique_ptr<Fl_Image> stretch(std::unique_ptr<Fl_RGB_Image> image, int w, int h) {
    if (!image || (image->w() == w && image->h() == h)) return image;
    return stretched_bilinear(*image, w, h);
}

std::unique_ptr<Fl_Image> crop(const Fl_RGB_Image& image, int w, int h) {
    const int depth = image.d();
    // ld() is 0 when lines are packed, so the stride becomes width times depth.
    const int line = image.ld() ? image.ld() : image.w() * depth;
    const auto* source = reinterpret_cast<const unsigned char*>(image.data()[0]);
    auto* pixels = new unsigned char[static_cast<std::size_t>(w) * h * depth];
    // Copies the first w pixels of each of the top h lines.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * w * depth, source + static_cast<std::size_t>(y) * line,
                    static_cast<std::size_t>(w) * depth);
    auto result = std::make_unique<Fl_RGB_Image>(pixels, w, h, depth);
    result->alloc_array = 1;  // the image frees the pixels
    return result;
}

template <class Map>
void trim(Map& map) {
    if (map.size() >= kMaxCachedSizes) map.clear();
}

}  // namespace

PictureImage::PictureImage(const Picture& picture) : picture_(picture) {}

Fl_RGB_Image* PictureImage::whole() {
    // whole_tried_ keeps a failed decode from being retried.
    if (!whole_tried_) {
        whole_tried_ = true;
        whole_ = decode_whole(picture_);
    }
    return whole_.get();
}

Fl_Image* PictureImage::stretched(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto it = stretched_.find({w, h});
    // A cached null answers a size that failed before.
    if (it != stretched_.end()) return it->second.get();
    std::unique_ptr<Fl_Image> made;
    if (picture_.format == Picture::Format::Jpeg) {
        // Decoded no larger than needed, then stretched once.
        made = stretch(decode_jpeg_at_least(picture_.data, picture_.size, w, h), w, h);
    } else if (Fl_RGB_Image* source = whole()) {
        // At its own size the whole image is returned directly and is not cached.
        if (source->w() == w && source->h() == h) return source;
        made = stretched_bilinear(*source, w, h);
    }
    // Trimming happens before the insert. A failure is stored as null.
    trim(stretched_);
    auto& slot = stretched_[{w, h}];
    slot = std::move(made);
    return slot.get();
}

Fl_Image* PictureImage::top_left(int w, int h) {
    // A header size of 0 means unknown and leaves the request unclamped.
    if (picture_.width > 0) w = std::min(w, picture_.width);
    if (picture_.height > 0) h = std::min(h, picture_.height);
    if (w <= 0 || h <= 0) return nullptr;
    auto it = cropped_.find({w, h});
    if (it != cropped_.end()) return it->second.get();
    std::unique_ptr<Fl_Image> made;
    if (picture_.format == Picture::Format::Jpeg) {
        made = decode_jpeg_top_left(picture_.data, picture_.size, w, h);
    } else if (Fl_RGB_Image* source = whole()) {
        w = std::min(w, source->w());
        h = std::min(h, source->h());
        // Cropping to the full decoded size returns the whole image itself.
        if (w == source->w() && h == source->h()) return source;
        made = crop(*source, w, h);
    }
    trim(cropped_);
    auto& slot = cropped_[{w, h}];
    slot = std::move(made);
    return slot.get();
}

PictureImage& PictureCache::get(const Picture& picture) {
    // Keyed by data pointer and length, so the same bytes at another address get a separate entry.
    auto& slot = images_[{picture.data, picture.size}];
    if (!slot) slot = std::make_unique<PictureImage>(picture);
    return *slot;
}

}  // namespace tk::fltk
