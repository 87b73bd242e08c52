/*
 * Draws an image control's picture, stretched to its box or from the top left, clipped to the box.
 * It also tells the form window whether the picture fully covers an area, so that the form picture
 * can be skipped.
 */
#include "image_widget.h"

#include "click.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace tk::fltk {

// No focus box is ever drawn around it.
ImageWidget::ImageWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) { clear_visible_focus(); }

bool ImageWidget::hides(int X, int Y, int W, int H) {
    if (!visible() || image_ == nullptr || !stretch_ || !image_->opaque()) return false;
    // The area must lie wholly inside the widget; shared edges are allowed.
    if (X < x() || Y < y() || X + W > x() + w() || Y + H > y() + h()) return false;
    // A picture that cannot be decoded draws nothing and hides nothing.
    return image_->stretched(w(), h()) != nullptr;
}

void ImageWidget::draw() {
    if (image_ == nullptr) return;
    Fl_Image* shown = stretch_ ? image_->stretched(w(), h()) : image_->top_left(w(), h());
    if (shown == nullptr) return;
    fl_push_clip(x(), y(), w(), h());
    shown->draw(x(), y());
    fl_pop_clip();
}

int ImageWidget::handle(int event) { return handle_click(*this, event) ? 1 : Fl_Widget::handle(event); }

}  // namespace tk::fltk
