#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <FL/Fl.H>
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

struct ComicFaces {
    Fl_Font regular;
    Fl_Font bold;
};

// Registered once in FLTK's font table; the names are literals, as FLTK
// keeps the pointer. The first character of an Xft name is its style.
ComicFaces comic_faces() {
    static const ComicFaces faces = [] {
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
        const Fl_Font regular = FL_FREE_FONT;
        const Fl_Font bold = FL_FREE_FONT + 1;
        for (const auto& c : candidates) {
            if (family_installed(c.family)) {
                Fl::set_font(regular, c.regular);
                Fl::set_font(bold, c.bold);
                return ComicFaces{regular, bold};
            }
        }
        return ComicFaces{FL_HELVETICA, FL_HELVETICA_BOLD};
    }();
    return faces;
}

}  // namespace

int points_to_pixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

FltkFont to_fltk_font(const Font& font) {
    FltkFont out;
    out.size = points_to_pixels(font.size);
    if (same_name(font.name, "Courier New") || same_name(font.name, "Courier")) {
        out.face = font.bold ? FL_COURIER_BOLD : FL_COURIER;
    } else if (same_name(font.name, "Comic Sans MS")) {
        const ComicFaces faces = comic_faces();
        out.face = font.bold ? faces.bold : faces.regular;
    } else {
        out.face = font.bold ? FL_HELVETICA_BOLD : FL_HELVETICA;
    }
    return out;
}

FltkFont dialog_font() { return to_fltk_font(Font{}); }

}  // namespace tk::fltk
