/*
 * Creates and places the form's top-level window. frame_of turns the table's border and button
 * settings into window styles, and outer_rect grows the table's client size by that frame.
 * create_form_window registers the class and creates the window with the events object as its
 * creation parameter. form_procedure picks that object up on WM_NCCREATE and hands it commands,
 * item drawing, control colouring, painting, closing and cursor messages; everything else gets the
 * platform's default handling.
 */
#include "form_window.h"

namespace tk::win32 {

namespace {

constexpr const char* kFormClass = "HwmForm";

struct Frame {
    DWORD style;
    DWORD ex_style;
};

// Example: a Sizable border with a control box and a minimize button gives WS_CLIPCHILDREN,
// WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX and WS_THICKFRAME. Borders other than FixedDialog and
// Sizable keep the caption's plain frame.
Frame frame_of(const FormSpec& spec) {
    DWORD style = WS_CLIPCHILDREN;
    DWORD ex_style = 0;
    // With no border the window is a bare popup, with no caption even when the table has one.
    if (spec.border == BorderStyle::None) return {style | WS_POPUP, ex_style};
    // Without a control box and a caption there is no title bar at all.
    if (!spec.control_box && spec.caption.empty()) return {style | WS_POPUP | WS_DLGFRAME, ex_style};
    style |= WS_CAPTION;
    if (spec.control_box) style |= WS_SYSMENU;
    if (spec.min_button) style |= WS_MINIMIZEBOX;
    if (spec.max_button) style |= WS_MAXIMIZEBOX;
    switch (spec.border) {
        case BorderStyle::FixedDialog: style |= WS_POPUP; ex_style |= WS_EX_DLGMODALFRAME; break;
        case BorderStyle::Sizable: style |= WS_THICKFRAME; break;
        default: break;
    }
    return {style, ex_style};
}

// The program's icon: its first icon resource, where it has one.
HICON program_icon(int size) {
    HICON icon = nullptr;
    // The callback writes the first group-icon name into `icon` and returns FALSE, which stops the
    // enumeration there. With no such resource, `icon` stays null.
    EnumResourceNamesA(
        nullptr, RT_GROUP_ICON,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR found) -> BOOL {
            *reinterpret_cast<LPSTR*>(found) = name;
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&icon));
    if (icon == nullptr) return nullptr;
    const auto name = reinterpret_cast<LPCSTR>(icon);
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, LR_SHARED));
}

LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE carries the events object given to CreateWindowExA. Messages that arrive before
    // it find no pointer and get the default handling.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* events = reinterpret_cast<FormWindowEvents*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (events == nullptr) return DefWindowProcA(window, message, wparam, lparam);
    switch (message) {
        case WM_COMMAND:
            // A non-zero lparam marks a control's notification, so menu and accelerator commands
            // are ignored.
            if (lparam != 0) events->on_command(LOWORD(wparam), HIWORD(wparam));
            return 0;
        case WM_DRAWITEM: events->on_draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)); return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            HBRUSH brush = events->on_control_color(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam));
            if (brush != nullptr) return reinterpret_cast<LRESULT>(brush);
            break;
        }
        case WM_ERASEBKGND: return TRUE;  // the paint covers it all
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            events->on_paint(dc, paint.rcPaint);
            EndPaint(window, &paint);
            return 0;
        }
        // The default handling would destroy the window; here the model decides what closing does.
        case WM_CLOSE: events->on_close(); return 0;
        case WM_SETCURSOR:
            if (events->hourglass()) {
                SetCursor(LoadCursorA(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// The class is registered again each time a window is made. The icons are loaded at the system's
// large and small icon sizes.
void register_form_class() {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = form_procedure;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hIcon = program_icon(GetSystemMetrics(SM_CXICON));
    window_class.hIconSm = program_icon(GetSystemMetrics(SM_CXSMICON));
    window_class.lpszClassName = kFormClass;
    RegisterClassExA(&window_class);  // once per process; later calls fail harmlessly
}

// Example at 96 dpi: a 4800 x 3600 twip table gives a 320 x 240 pixel client area.
// AdjustWindowRectEx grows that by the frame's borders and caption, and left and top then place
// the outer rectangle.
RECT outer_rect(const FormSpec& spec, double left, double top, const Scale& scale, const Frame& frame) {
    RECT area{0, 0, scale.pixels(spec.width), scale.pixels(spec.height)};
    AdjustWindowRectEx(&area, frame.style, FALSE, frame.ex_style);
    const int x = scale.pixels(left), y = scale.pixels(top);
    return RECT{x, y, x + area.right - area.left, y + area.bottom - area.top};
}

}  // namespace

HWND create_form_window(const FormSpec& spec, double left, double top, const Scale& scale, FormWindowEvents& events) {
    register_form_class();
    const Frame frame = frame_of(spec);
    const RECT outer = outer_rect(spec, left, top, scale, frame);
    return CreateWindowExA(frame.ex_style, kFormClass, spec.caption.c_str(), frame.style, outer.left, outer.top,
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                           GetModuleHandleA(nullptr), &events);
}

void place_form_window(HWND window, double left, double top, const Scale& scale) {
    // SWP_NOSIZE keeps the window's size, so only the outer top left moves.
    SetWindowPos(window, nullptr, scale.pixels(left), scale.pixels(top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tk::win32
