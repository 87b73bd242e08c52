#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <FL/Fl.H>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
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

struct Candidate {
    const char* family;
    const char* regular;  // Xft names: the first character is the style
    const char* bold;
};

// Registers the first installed candidate in FLTK's font table at `slot`
// (FLTK keeps the name pointers, so they are literals); else the fallback.
Faces first_installed(Fl_Font slot, std::initializer_list<Candidate> candidates, Faces fallback) {
    for (const auto& c : candidates) {
        if (family_installed(c.family)) {
            Fl::set_font(slot, c.regular);
            Fl::set_font(slot + 1, c.bold);
            return Faces{slot, slot + 1};
        }
    }
    return fallback;
}

// The windows' fonts, mapped to installed families with the same metrics
// where there are some, so texts fit where the window tables put them.
Faces sans_faces() {
    static const Faces faces = first_installed(FL_FREE_FONT,
                                               {{"Arial", " Arial", "BArial"},
                                                {"Liberation Sans", " Liberation Sans", "BLiberation Sans"},
                                                {"Arimo", " Arimo", "BArimo"}},
                                               Faces{FL_HELVETICA, FL_HELVETICA_BOLD});
    return faces;
}

Faces mono_faces() {
    static const Faces faces = first_installed(FL_FREE_FONT + 2,
                                               {{"Courier New", " Courier New", "BCourier New"},
                                                {"Liberation Mono", " Liberation Mono", "BLiberation Mono"},
                                                {"Cousine", " Cousine", "BCousine"}},
                                               Faces{FL_COURIER, FL_COURIER_BOLD});
    return faces;
}

Faces comic_faces() {
    static const Faces faces = first_installed(FL_FREE_FONT + 4,
                                               {{"Comic Sans MS", " Comic Sans MS", "BComic Sans MS"},
                                                {"Comic Neue", " Comic Neue", "BComic Neue"},
                                                {"Comic Relief", " Comic Relief", "BComic Relief"},
                                                {"URW Gothic", " URW Gothic", "BURW Gothic"}},
                                               sans_faces());
    return faces;
}

}  // namespace

int points_to_pixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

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

}  // namespace tk::fltk
