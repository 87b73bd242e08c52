#include <FL/Fl_JPEG_Image.H>
#include <FL/Fl_PNG_Image.H>

#include <cstring>
#include <fstream>
#include <iterator>

#include "runtime/error.h"
#include "toolkit/form.h"

namespace tk {

namespace {

int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
int le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

}  // namespace

bool picture_size(const unsigned char* data, std::size_t size, Picture::Format& format, int& width, int& height) {
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
        Fl_JPEG_Image image(nullptr, data);
        if (image.fail() || image.w() <= 0) return false;
        format = Picture::Format::Jpeg;
        width = image.w();
        height = image.h();
        return true;
    }
    if (size >= 24 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
        Fl_PNG_Image image(nullptr, data, static_cast<int>(size));
        if (image.fail() || image.w() <= 0) return false;
        format = Picture::Format::Png;
        width = image.w();
        height = image.h();
        return true;
    }
    if (size >= 10 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
        format = Picture::Format::Gif;
        width = le16(data + 6);
        height = le16(data + 8);
        return width > 0 && height > 0;
    }
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        format = Picture::Format::Bmp;
        width = le16(data + 18);
        height = std::abs(static_cast<short>(le16(data + 22)));
        (void)be16;
        return width > 0 && height > 0;
    }
    return false;
}

Picture load_picture(const rt::FileSystem& fs, std::string_view path) {
    const std::string native = fs.paths().to_native(path);
    std::ifstream in(native, std::ios::binary);
    if (!in) rt::raise(rt::kFileNotFound);
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    Picture picture;
    if (bytes->empty() || !picture_size(bytes->data(), bytes->size(), picture.format, picture.width, picture.height))
        rt::raise(rt::kInvalidPicture);
    picture.data = bytes->data();
    picture.size = bytes->size();
    picture.owned = std::move(bytes);
    picture.origin = std::string(path);
    return picture;
}

}  // namespace tk
