/*
 * A later child lies in front of an earlier one, so every shown child after a damaged child that
 * overlaps it is marked for a whole repaint. A child marked this way is itself damaged when the
 * loop reaches it, so the marking carries forward.
 */
#include "controls_in_front.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

namespace tk::fltk {

namespace {

// Edges are half-open: a at x 0 with width 10 and b at x 10 only touch, so they do not overlap.
bool overlaps(const Fl_Widget& a, const Fl_Widget& b) {
    return a.x() < b.x() + b.w() && b.x() < a.x() + a.w() && a.y() < b.y() + b.h() && b.y() < a.y() + a.h();
}

}  // namespace

void damage_controls_in_front(Fl_Group& group) {
    const int n = group.children();
    for (int behind = 0; behind < n; ++behind) {
        const Fl_Widget& repainting = *group.child(behind);
        if (!repainting.damage() || !repainting.visible()) continue;
        for (int front = behind + 1; front < n; ++front) {
            Fl_Widget& covering = *group.child(front);
            if (covering.visible() && overlaps(repainting, covering))
                covering.clear_damage(static_cast<uchar>(covering.damage() | FL_DAMAGE_ALL));
        }
    }
}

}  // namespace tk::fltk
