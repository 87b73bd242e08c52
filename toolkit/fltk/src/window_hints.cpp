/*
 * Tells the X window manager which frame buttons and functions a window gets, through the Motif
 * hints property. It also connects FLTK to the display, either always or only when one is there,
 * and sets the window icon from the program's built-in picture. Everything X-specific is skipped
 * while no display is open.
 */
#include "window_hints.h"

#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>

#include "fltk_options.h"
#include "pictures/pictures.h"

namespace tk::fltk {

namespace {
// From the Motif window manager's hint layout.
constexpr long kHintFunctions = 1L << 0;
constexpr long kHintDecorations = 1L << 1;
constexpr long kFuncResize = 1L << 1;
constexpr long kFuncMove = 1L << 2;
constexpr long kFuncMinimize = 1L << 3;
constexpr long kFuncMaximize = 1L << 4;
constexpr long kFuncClose = 1L << 5;
constexpr long kDecorBorder = 1L << 1;
constexpr long kDecorTitle = 1L << 3;
constexpr long kDecorMenu = 1L << 4;
constexpr long kDecorMinimize = 1L << 5;
constexpr long kDecorMaximize = 1L << 6;
constexpr const char* kFrameHints = "_MOTIF_WM_HINTS";
}  // namespace

void set_frame_buttons(Fl_Window& window, FrameButtons buttons) {
    // Nothing is sent before the window has an X window or while no display is open.
    if (!window.shown() || fl_display == nullptr) return;
    long functions = kFuncMove;
    long decorations = kDecorBorder | kDecorTitle;
    if (buttons.close) {
        functions |= kFuncClose;
        decorations |= kDecorMenu;
    }
    // This clears the border, title and menu bits set so far; the minimize and maximize bits below
    // are added after it.
    if (!buttons.title_bar) decorations = 0;
    if (buttons.minimize) {
        functions |= kFuncMinimize;
        decorations |= kDecorMinimize;
    }
    if (buttons.maximize) {
        functions |= kFuncMaximize | kFuncResize;
        decorations |= kDecorMaximize;
    }
    // The five longs are flags, functions, decorations, input mode and status. For close alone,
    // functions is 4 | 32 = 36 and decorations is 2 | 8 | 16 = 26.
    long hints[5] = {kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
    const Atom atom = XInternAtom(fl_display, kFrameHints, False);
    XChangeProperty(fl_display, fl_xid(&window), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(fl_display);
}

void learn_frame_hints() {
    if (fl_display != nullptr) XInternAtom(fl_display, kFrameHints, False);
}

void open_display() {
    keep_options_in_code();
    fl_open_display();
}

void try_open_display() {
    keep_options_in_code();
    if (fl_display != nullptr) return;
    // XOpenDisplay(nullptr) reads DISPLAY and gives null when there is none, and then nothing
    // happens. Otherwise FLTK is handed that connection.
    if (Display* display = XOpenDisplay(nullptr)) fl_open_display(display);
}

bool display_open() { return fl_display != nullptr; }

void set_program_icon(Fl_Window& window) {
    const Fl_RGB_Image icon(pictures::icon_rgba32(), pictures::kIconSize, pictures::kIconSize, 4);
    window.icon(&icon);  // FLTK keeps its own copy
}

}  // namespace tk::fltk
