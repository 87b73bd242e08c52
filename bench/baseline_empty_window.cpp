// The least an FLTK program does to show a window: an empty one with the
// selector's title and size, for the selector's start-up to be measured
// against.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main() {
    Fl_Window window(571, 284, "Hollowmere - Printing and Viewing - Select a word processor");
    window.end();
    window.show();
    return Fl::run();
}
