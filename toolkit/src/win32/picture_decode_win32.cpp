// Windows: JPEG pictures are proved with the platform's own picture loader,
// the one that draws them; PNG pictures (which it does not read) by their
// header.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "../picture_decode.h"

namespace tk {
namespace {

unsigned be32(const unsigned char* p) {
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

}  // namespace

bool jpeg_decodes(const unsigned char* data, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) return false;
    std::memcpy(GlobalLock(memory), data, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return false;
    }
    IPicture* picture = nullptr;
    const HRESULT result = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                                          reinterpret_cast<void**>(&picture));
    stream->Release();
    if (FAILED(result) || picture == nullptr) return false;
    picture->Release();
    return true;
}

bool png_decodes(const unsigned char* data, std::size_t size, int& width, int& height) {
    // The signature, then the IHDR chunk: length 13, width, height.
    if (size < 24 || be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    width = static_cast<int>(be32(data + 16));
    height = static_cast<int>(be32(data + 20));
    return width > 0 && height > 0;
}

}  // namespace tk
