#pragma once
// List box tab stops: dialog units (a quarter of the font's average
// character width) turned into pixel positions.
#include <vector>

namespace tk::fltk {

class TabStops {
public:
    // `dialog_units`: empty for the default stops (every 32 units), one
    // distance that repeats, or the stops themselves, after which the
    // default distance repeats.
    TabStops(const std::vector<int>& dialog_units, double average_char_width);

    // The first stop strictly right of `x` (pixels from the text's start).
    double next(double x) const;

private:
    std::vector<double> stops_;  // explicit stops, pixels
    double repeat_;              // distance after the explicit stops
};

// The average character width the way the platform computes it: the
// width of the 52 Latin letters / 52.
double average_char_width(double width_of_52_letters);
inline constexpr const char* kLatinLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace tk::fltk
