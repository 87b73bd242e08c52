/*
 * Paints into a device context what lies behind the controls: the form's back colour, its picture,
 * then each visible label and image inside the client area. The controls are walked from the
 * table's end to its start, so earlier controls are painted over later ones. label_rect also sizes
 * the windows of autosized labels, so painting and placement share one measurement.
 */
#include "scene.h"

#include "colors.h"
#include "toolkit/form.h"
#include "window_pictures.h"

namespace tk::win32 {

namespace {

// A fixed single border: the platform's sunken edge.
constexpr int kLabelInset = 2;

UINT text_format(const Control& label) {
    // Autosized labels are measured without wrapping, so their text is drawn unwrapped too.
    // Fixed-size labels wrap at their width.
    UINT format = label.spec().autosize ? 0 : DT_WORDBREAK;
    switch (label.spec().align) {
        case Align::Left: format |= DT_LEFT; break;
        case Align::Center: format |= DT_CENTER; break;
        case Align::Right: format |= DT_RIGHT; break;
    }
    return format;
}

void paint_label(HDC dc, const Control& label, const SceneTools& tools) {
    const ControlSpec& spec = label.spec();
    RECT area = label_rect(dc, label, tools.scale, tools.fonts);
    if (!spec.transparent) {
        HBRUSH back = CreateSolidBrush(spec.back ? to_colorref(*spec.back) : GetSysColor(COLOR_BTNFACE));
        FillRect(dc, &area, back);
        DeleteObject(back);
    }
    if (spec.border) DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT);
    // The text keeps clear of the sunken edge only when there is one; unbordered labels use the
    // whole area.
    RECT text = area;
    InflateRect(&text, -kLabelInset, -kLabelInset);
    if (!spec.border) text = area;
    HGDIOBJ old = SelectObject(dc, tools.fonts.get(label.font()));
    SetBkMode(dc, TRANSPARENT);
    // A disabled label is greyed whatever its fore colour.
    SetTextColor(dc, !label.enabled() ? GetSysColor(COLOR_GRAYTEXT)
                     : spec.fore      ? to_colorref(*spec.fore)
                                      : GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &text, text_format(label));
    SelectObject(dc, old);
}

void paint_image(HDC dc, const Control& image, const SceneTools& tools) {
    const auto& picture = image.picture();
    if (!picture) return;
    const RECT area = tools.scale.rect(image.left(), image.top(), image.width(), image.height());
    // A stretched image gets a bitmap at the area's pixel size. Others keep the picture's own
    // size, clipped to the area.
    const Bitmap* bitmap = image.spec().stretch
                               ? tools.pictures.stretched(*picture, area.right - area.left, area.bottom - area.top)
                               : tools.pictures.decoded(*picture);
    if (bitmap == nullptr) return;
    // Saving and restoring the context removes the clip again for the controls painted after this
    // one.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    draw_bitmap(dc, *bitmap, area.left, area.top);
    RestoreDC(dc, saved);
}

}  // namespace

bool lies_behind(Kind kind) { return kind == Kind::Label || kind == Kind::Image; }

RECT label_rect(HDC dc, const Control& label, const Scale& scale, Fonts& fonts) {
    RECT area = scale.rect(label.left(), label.top(), label.width(), label.height());
    if (!label.spec().autosize) return area;
    HGDIOBJ old = SelectObject(dc, fonts.get(label.font()));
    RECT text{0, 0, 0, 0};
    DrawTextA(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &text, DT_CALCRECT);
    SelectObject(dc, old);
    // Example: text measured at 50 x 13 pixels in a bordered label gives a 54 x 17 area, with 2
    // pixels of inset on each side. Unbordered, it stays 50 x 13.
    const int inset = label.spec().border ? 2 * kLabelInset : 0;
    area.right = area.left + (text.right - text.left) + inset;
    area.bottom = area.top + (text.bottom - text.top) + inset;
    return area;
}

void paint_scene(HDC dc, const Form& form, const SceneTools& tools) {
    const FormSpec& spec = form.spec();
    RECT client{0, 0, tools.scale.pixels(spec.width), tools.scale.pixels(spec.height)};
    HBRUSH back = CreateSolidBrush(spec.back ? to_colorref(*spec.back) : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, back);
    DeleteObject(back);
    // The window's picture at its own size from the top left.
    if (spec.picture && !client_area_covered(form))
        if (const Bitmap* bitmap = tools.pictures.decoded(*spec.picture)) draw_bitmap(dc, *bitmap, 0, 0);
    const auto& controls = form.controls();
    // Reverse order means the first control in the table is painted last, in front.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const Control& c = **it;
        if (!c.visible() || !c.inside_client_area()) continue;
        if (c.kind() == Kind::Label) paint_label(dc, c, tools);
        if (c.kind() == Kind::Image) paint_image(dc, c, tools);
    }
}

}  // namespace tk::win32
