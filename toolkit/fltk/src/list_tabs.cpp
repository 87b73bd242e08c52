/*
 * Turns list tab stops given in dialog units into pixel positions, with one unit being a quarter
 * of the average character width. next() walks the explicit stops first, then repeats a fixed
 * distance after the last of them.
 */
#include "list_tabs.h"

#include <cmath>

namespace tk::fltk {

namespace {
constexpr int kDefaultDistance = 32;  // dialog units
}

TabStops::TabStops(const std::vector<int>& dialog_units, double average_char_width) {
    const double unit = average_char_width / 4.0;
    repeat_ = kDefaultDistance * unit;
    if (dialog_units.size() == 1) {
        if (dialog_units.front() > 0) repeat_ = dialog_units.front() * unit;
        return;
    }
    // Only positive stops that lie strictly right of the previous kept stop are kept; the others
    // are dropped.
    for (int stop : dialog_units)
        if (stop > 0 && (stops_.empty() || stop * unit > stops_.back())) stops_.push_back(stop * unit);
}

double TabStops::next(double x) const {
    for (double stop : stops_)
        if (stop > x + 1e-9) return stop;
    const double base = stops_.empty() ? 0.0 : stops_.back();
    // With 8-pixel characters (unit 2) and stops at 80 and 160 pixels, next(170) gives base 160,
    // steps floor(10/64)+1 = 1, and so 224.
    const double steps = std::floor((x - base) / repeat_ + 1e-9) + 1;
    return base + steps * repeat_;
}

double average_char_width(double width_of_52_letters) { return width_of_52_letters / 52.0; }

}  // namespace tk::fltk
