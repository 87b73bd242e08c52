/*
 * Draws a label control: an optional back fill and sunken border, then its text in its font,
 * wrapped to the inner width or split at line breaks, each line aligned on its own. fitting_size
 * measures with the same font and inset but never wraps.
 */
#include "label_widget.h"

#include "click.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "text_lines.h"

namespace tk::fltk {

// Two rings: an outer one of grey top and left with white bottom and right, and an inner one that
// is darker above and lighter below. Under 2 pixels nothing is drawn, and under 4 only the outer
// ring.
void draw_sunken_edge(int x, int y, int w, int h) {
    if (w < 2 || h < 2) return;
    fl_color(fl_rgb_color(128, 128, 128));
    fl_xyline(x, y, x + w - 2);
    fl_yxline(x, y, y + h - 2);
    fl_color(FL_WHITE);
    fl_xyline(x, y + h - 1, x + w - 1);
    fl_yxline(x + w - 1, y, y + h - 1);
    if (w < 4 || h < 4) return;
    fl_color(fl_rgb_color(64, 64, 64));
    fl_xyline(x + 1, y + 1, x + w - 3);
    fl_yxline(x + 1, y + 1, y + h - 3);
    fl_color(fl_rgb_color(212, 208, 200));
    fl_xyline(x + 1, y + h - 2, x + w - 2);
    fl_yxline(x + w - 2, y + 1, y + h - 2);
}

LabelWidget::LabelWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) { clear_visible_focus(); }

void LabelWidget::fitting_size(int& w, int& h) const {
    // The font must be set first, because text_width measures in the font last set.
    fl_font(font_.face, font_.size);
    const auto lines = split_lines(text_);
    double widest = 0;
    for (const auto& line : lines) widest = std::max(widest, text_width(line));
    // A widest line of 40.2 pixels gives 41 plus both insets.
    w = static_cast<int>(std::ceil(widest)) + 2 * inset();
    h = static_cast<int>(lines.size()) * fl_height() + 2 * inset();
}

void LabelWidget::draw() {
    fl_push_clip(x(), y(), w(), h());
    if (!transparent_) {
        fl_color(back_);
        fl_rectf(x(), y(), w(), h());
    }
    if (bordered_) draw_sunken_edge(x(), y(), w(), h());
    const int left = x() + inset();
    const int width = w() - 2 * inset();
    fl_font(font_.face, font_.size);
    fl_color(active_r() ? fore_ : fl_inactive(fore_));
    const auto lines = wraps_ ? wrap_text(text_, width, text_width) : split_lines(text_);
    // The first baseline lies one ascent below the top inset.
    int baseline = y() + inset() + fl_height() - fl_descent();
    for (const auto& line : lines) {
        // Stops once a line would start below the box; the clip trims a partly shown line.
        if (baseline - fl_height() > y() + h()) break;
        int at = left;
        if (align_ != Align::Left) {
            // In a box 100 wide, a 60-pixel line starts 20 in when centred and 40 in when
            // right-aligned. A line wider than the box gives a negative spare and shifts left.
            const int spare = width - static_cast<int>(std::lround(text_width(line)));
            at += align_ == Align::Center ? spare / 2 : spare;
        }
        fl_draw(line.data(), static_cast<int>(line.size()), at, baseline);
        baseline += fl_height();
    }
    fl_pop_clip();
}

int LabelWidget::handle(int event) { return handle_click(*this, event) ? 1 : Fl_Widget::handle(event); }

}  // namespace tk::fltk
