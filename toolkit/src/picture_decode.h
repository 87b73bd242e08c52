#pragma once
// Proving that picture bytes decode, with the platform's decoders.
#include <cstddef>

namespace tk {

// Whether the JPEG bytes (headers already checked) decode completely.
bool jpeg_decodes(const unsigned char* data, std::size_t size);

// Whether the PNG bytes decode, and the picture's size.
bool png_decodes(const unsigned char* data, std::size_t size, int& width, int& height);

}  // namespace tk
