/*
 * Works out which pictures a form's paint draws and at what pixel sizes. The form's own picture is
 * included only when client_area_covered finds no opaque, stretched, shown image spanning the
 * whole client area. Each shown image control follows, with its size in pixels taken from the
 * scale's twip-to-pixel rectangle.
 */
#include "window_pictures.h"

#include "toolkit/form.h"

namespace tk::win32 {

namespace {

// Only JPEG and BMP count as opaque, so an image in any other format never counts as covering the
// client area.
bool opaque(const Picture& picture) { return picture.format == Picture::Format::Jpeg || picture.format == Picture::Format::Bmp; }

bool shown_image(const Control& c) {
    return c.kind() == Kind::Image && c.visible() && c.picture() && c.inside_client_area();
}

}  // namespace

bool client_area_covered(const Form& form) {
    for (const auto& c : form.controls()) {
        if (!shown_image(*c) || !c->spec().stretch || !opaque(*c->picture())) continue;
        // To cover, the image must reach from at or before the origin to at or past the form's
        // scale size. For example, left -15 and width 4500 on a 4485-wide form gives -15 + 4500 =
        // 4485, which covers.
        if (c->left() <= 0 && c->top() <= 0 && c->left() + c->width() >= form.scale_width() &&
            c->top() + c->height() >= form.scale_height())
            return true;
    }
    return false;
}

std::vector<PictureDrawn> pictures_drawn(const Form& form, const Scale& scale) {
    std::vector<PictureDrawn> drawn;
    if (form.spec().picture && !client_area_covered(form)) drawn.push_back({*form.spec().picture});
    for (const auto& c : form.controls()) {
        if (!shown_image(*c)) continue;
        // Width and height are filled in for every shown image, stretched or not.
        PictureDrawn p{*c->picture(), c->spec().stretch};
        const RECT area = scale.rect(c->left(), c->top(), c->width(), c->height());
        p.width = area.right - area.left;
        p.height = area.bottom - area.top;
        drawn.push_back(std::move(p));
    }
    return drawn;
}

}  // namespace tk::win32
