#pragma once
// An image control: its picture stretched to the control, or at its own
// size from the top left; whatever overhangs is cut off.
#include <FL/Fl_Widget.H>

#include "picture_images.h"

namespace tk::fltk {

class ImageWidget : public Fl_Widget {
public:
    ImageWidget(int x, int y, int w, int h);
    void picture(PictureImage* image, bool stretch) {
        image_ = image;
        stretch_ = stretch;
    }
    // Whether what it draws covers the window area x, y, w, h completely.
    bool hides(int x, int y, int w, int h);
    void draw() override;
    int handle(int event) override;

private:
    PictureImage* image_ = nullptr;
    bool stretch_ = false;
};

}  // namespace tk::fltk
