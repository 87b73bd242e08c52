#pragma once
// The window tables' fonts by name and size, each made once.
#include <windows.h>

#include <map>
#include <tuple>

#include "scale.h"
#include "toolkit/types.h"

namespace tk::win32 {

class Fonts {
public:
    explicit Fonts(const Scale& scale) : scale_(scale) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    HFONT get(const Font& font);

private:
    const Scale& scale_;
    std::map<std::tuple<std::string, double, bool>, HFONT> made_;
};

}  // namespace tk::win32
