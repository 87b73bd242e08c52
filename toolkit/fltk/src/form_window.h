#pragma once
// The window of a form: back colour, the form picture at its own size from
// the top left, then the controls back to front. Keys go to the model.
#include <functional>

#include <FL/Fl_Double_Window.H>

#include "keys.h"
#include "picture_images.h"

namespace tk::fltk {

class FormWindow : public Fl_Double_Window {
public:
    using KeySink = std::function<void(const KeyAction&)>;
    using FocusSink = std::function<void(Fl_Widget*)>;
    // `focused_by_press`: a mouse press left FLTK's focus on this widget.
    FormWindow(int x, int y, int w, int h, KeySink keys, std::function<void()> focus_in,
               FocusSink focused_by_press);

    void back(Fl_Color color) { back_ = color; }
    void picture(PictureImage* image) { picture_ = image; }

    void draw() override;
    int handle(int event) override;

private:
    KeySink keys_;
    std::function<void()> focus_in_;
    FocusSink focused_by_press_;
    Fl_Color back_ = FL_BACKGROUND_COLOR;
    // Decoded on first draw, and not at all while a picture control hides it.
    PictureImage* picture_ = nullptr;
    void draw_picture();
};

}  // namespace tk::fltk
