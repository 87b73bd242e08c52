#pragma once
// The form's own window: placed and sized from its table, its frame as the
// table says, and its messages handed to the backend.
#include <windows.h>

#include "scale.h"
#include "toolkit/control_spec.h"

namespace tk::win32 {

class FormWindowEvents {
public:
    virtual ~FormWindowEvents() = default;
    virtual void on_command(int id, int code) = 0;
    virtual void on_draw_item(const DRAWITEMSTRUCT& item) = 0;
    virtual HBRUSH on_control_color(HWND control, HDC dc) = 0;  // null: the platform's colours
    virtual void on_paint(HDC dc, const RECT& area) = 0;
    virtual void on_close() = 0;
    virtual bool hourglass() const = 0;
};

// The window stays hidden until shown. `left`, `top`: the outer window's
// top left, twips.
HWND create_form_window(const FormSpec& spec, double left, double top, const Scale& scale, FormWindowEvents& events);

// The outer window's top left for a window whose frame is as `window`'s.
void place_form_window(HWND window, double left, double top, const Scale& scale);

}  // namespace tk::win32
