/* The main application's window as far as the updater can tell: a mapped
 * top-level window titled "HOLLOWMERE", open until the process is killed. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/prctl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    static const char kTitle[] = "HOLLOWMERE";
    /* Closes with the test that opened it, however that ends. */
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "hollowmere_window: no display\n");
        return 1;
    }
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 40, 40, 320, 200, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, kTitle);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    (const unsigned char*)kTitle, (int)strlen(kTitle));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    XFlush(display);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
