#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace tk::fltk {

namespace {

bool same_name(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// Whether fontconfig has the family itself, not a substitute for it.
bool family_installed(const char* family) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern == nullptr) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match != nullptr) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
            found = same_name(reinterpret_cast<const char*>(name), family);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

struct Faces {
    Fl_Font regular;
    Fl_Font bold;
};

// Registers a family in FLTK's font table at `slot` (FLTK keeps the name
// pointers, so they are literals; the first character is the style). The
// family is looked up when a text is first drawn, and fontconfig's own
// rules stand in a metric-compatible family where the named one is not
// installed (Liberation Sans for Arial, Liberation Mono for Courier New), so
// texts fit where the window tables put them. Nothing is asked of
// fontconfig before the window shows.
Faces registered(Fl_Font slot, const char* regular, const char* bold) {
    Fl::set_font(slot, regular);
    Fl::set_font(slot + 1, bold);
    return Faces{slot, slot + 1};
}

Faces sans_faces() {
    static const Faces faces = registered(FL_FREE_FONT, " Arial", "BArial");
    return faces;
}

Faces mono_faces() {
    static const Faces faces = registered(FL_FREE_FONT + 2, " Courier New", "BCourier New");
    return faces;
}

// Fontconfig has no metric alias for this one and would pick any face at
// all, so the first installed of a few look-alikes is asked for by name.
Faces comic_faces() {
    static const Faces faces = [] {
        struct Candidate {
            const char* family;
            const char* regular;
            const char* bold;
        };
        static constexpr Candidate candidates[] = {
            {"Comic Sans MS", " Comic Sans MS", "BComic Sans MS"},
            {"Comic Neue", " Comic Neue", "BComic Neue"},
            {"Comic Relief", " Comic Relief", "BComic Relief"},
            {"URW Gothic", " URW Gothic", "BURW Gothic"},
        };
        for (const auto& c : candidates)
            if (family_installed(c.family)) return registered(FL_FREE_FONT + 4, c.regular, c.bold);
        return sans_faces();
    }();
    return faces;
}

// Points at 96 dots per inch give the pixel size.
int points_to_pixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace

FltkFont to_fltk_font(const Font& font) {
    FltkFont out;
    out.size = points_to_pixels(font.size);
    Faces faces;
    if (same_name(font.name, "Courier New") || same_name(font.name, "Courier")) {
        faces = mono_faces();
    } else if (same_name(font.name, "Comic Sans MS")) {
        faces = comic_faces();
    } else {
        faces = sans_faces();
    }
    out.face = font.bold ? faces.bold : faces.regular;
    return out;
}

FltkFont dialog_font() { return to_fltk_font(Font{}); }

double text_width(std::string_view s) { return fl_width(s.data(), static_cast<int>(s.size())); }

}  // namespace tk::fltk
