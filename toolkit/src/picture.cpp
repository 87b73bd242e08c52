#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture_decode.h"
#include "runtime/error.h"
#include "toolkit/form.h"

namespace tk {

namespace {

int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
int le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// A JPEG picture's size from its headers, checked before anything is
// decoded: the segments up to the first scan must lie inside the bytes, a
// frame header must give the size, and an end marker must follow the scan.
bool jpeg_header_size(const unsigned char* data, std::size_t size, int& width, int& height) {
    std::size_t at = 2;  // after the start-of-image marker
    bool sized = false;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(be16(data + at + 2));
        if (length < 2 || at + 2 + length > size) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7) return false;
            height = be16(data + at + 5);
            width = be16(data + at + 7);
            sized = width > 0 && height > 0;
        }
        if (marker == 0xDA) {  // start of scan: the entropy-coded data follows
            if (!sized) return false;
            for (std::size_t i = at + 2 + length; i + 1 < size; ++i)
                if (data[i] == 0xFF && data[i + 1] == 0xD9) return true;
            return false;
        }
        at += 2 + length;
    }
    return false;
}

// The format and size of encoded picture bytes; false when they are no picture.
bool picture_size(const unsigned char* data, std::size_t size, Picture::Format& format, int& width, int& height) {
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
        if (!jpeg_header_size(data, size, width, height)) return false;
        // Decoding it at the smallest scale proves the rest of the bytes.
        if (!jpeg_decodes(data, size)) return false;
        format = Picture::Format::Jpeg;
        return true;
    }
    if (size >= 24 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
        format = Picture::Format::Png;
        return png_decodes(data, size, width, height);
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
        return width > 0 && height > 0;
    }
    return false;
}

}  // namespace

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
