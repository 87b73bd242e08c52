#pragma once
// What the window manager is told about a window's frame, and its icon.
#include <FL/Fl_Window.H>

namespace tk::fltk {

struct FrameButtons {
    bool close = true;
    bool minimize = false;
    bool maximize = false;
    bool title_bar = true;  // without one, no frame at all
};

// A title bar with only the buttons asked for and no resizing frame, and
// the window manager offers only what those buttons do (X11
// _MOTIF_WM_HINTS). Call after the window is shown.
void set_frame_buttons(Fl_Window& window, FrameButtons buttons);
// Learns the name of those hints from the X server ahead (Xlib keeps it),
// so that setting them after the map waits for no answer.
void learn_frame_hints();

// Connects to the display, when not yet connected.
void open_display();
// The same, but when there is no display it does nothing (where
// open_display() ends the program).
void try_open_display();
bool display_open();

// The program icon (32 x 32). Call before the window is shown.
void set_program_icon(Fl_Window& window);

}  // namespace tk::fltk
