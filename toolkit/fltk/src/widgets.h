#pragma once
// One view per control: the FLTK widget that presents it, kept in step
// with the model, and the user's actions on it passed to the model.
#include <functional>
#include <memory>

#include <FL/Fl_Widget.H>

#include "picture_images.h"
#include "toolkit/control.h"

namespace tk::fltk {

struct ViewContext {
    PictureCache& pictures;
    // Runs a user action on the model (errors that escape are kept for the
    // event loop to raise).
    std::function<void(const std::function<void()>&)> act;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// Twips to pixels: the edges are rounded, so neighbours stay flush.
PixelRect to_pixels(double left, double top, double width, double height);

Fl_Color to_fl_color(const Color& color);

class ControlView {
public:
    ControlView(Control& control, ViewContext& context) : control_(control), context_(context) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    Control& control() const { return control_; }
    virtual Fl_Widget* widget() const = 0;

    // Presents the changed property.
    virtual void update(Property what);
    void update_all();
    // One row of a list added or changed (Backend::row_added, row_changed);
    // a view without rows of its own shows the whole list again.
    virtual void row_added(int row);
    virtual void row_changed(int row);
    // A refresh from code: the control repaints at the next flush, with
    // what shows through it.
    virtual void repaint();

protected:
    virtual void place();
    // The window repaints this area whole: back colour, picture, controls.
    void repaint_area(int x, int y, int w, int h) const;
    void repaint_own_area() const;
    // A user action on this control; the view then shows what the model kept.
    void act(const std::function<void(Form&)>& action);

    Control& control_;
    ViewContext& context_;
};

// Builds the view (and its widget, inside the current group) of a control;
// none for a timer.
std::unique_ptr<ControlView> make_view(Control& control, ViewContext& context);

// Labels and images lie behind every other kind.
bool lies_behind(Kind kind);

}  // namespace tk::fltk
