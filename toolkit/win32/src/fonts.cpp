#include "fonts.h"

#include <cmath>

namespace tk::win32 {

Fonts::~Fonts() {
    for (auto& [key, font] : made_) DeleteObject(font);
}

HFONT Fonts::get(const Font& font) {
    auto key = std::make_tuple(font.name, font.size, font.bold);
    auto it = made_.find(key);
    if (it != made_.end()) return it->second;
    // A negative height asks for the character height in points, as a
    // window table's font size means.
    const int height = -static_cast<int>(std::lround(font.size * scale_.dpi() / 72.0));
    HFONT made = CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             font.name.c_str());
    if (made == nullptr) made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    made_.emplace(std::move(key), made);
    return made;
}

}  // namespace tk::win32
