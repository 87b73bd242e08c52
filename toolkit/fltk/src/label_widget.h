#pragma once
// A label: text in its font and colours over its own background, or over
// whatever lies behind when transparent; optional sunken single border.
#include <string>

#include <FL/Fl_Widget.H>

#include "fonts.h"
#include "toolkit/types.h"

namespace tk::fltk {

class LabelWidget : public Fl_Widget {
public:
    LabelWidget(int x, int y, int w, int h);

    void text(std::string text) { text_ = std::move(text); }
    void font(FltkFont font) { font_ = font; }
    void back(Fl_Color color) { back_ = color; }
    void fore(Fl_Color color) { fore_ = color; }
    void transparent(bool on) { transparent_ = on; }
    void bordered(bool on) { bordered_ = on; }
    void alignment(Align align) { align_ = align; }
    void wraps(bool on) { wraps_ = on; }

    // The size that fits the text unwrapped (for labels that size
    // themselves). Needs the display.
    void fitting_size(int& w, int& h) const;

    void draw() override;
    int handle(int event) override;

private:
    int inset() const { return bordered_ ? 2 : 0; }

    std::string text_;
    FltkFont font_;
    Fl_Color back_ = FL_BACKGROUND_COLOR;
    Fl_Color fore_ = FL_BLACK;
    bool transparent_ = false;
    bool bordered_ = false;
    Align align_ = Align::Left;
    bool wraps_ = true;
};

// The platform's sunken edge, two pixels wide.
void draw_sunken_edge(int x, int y, int w, int h);

}  // namespace tk::fltk
