#include "window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>

namespace bench {

namespace {

// The windows looked at may be gone by the time they are asked about.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

constexpr int kFrameDepth = 2;  // a frame's client, or the client inside a frame's decoration

}  // namespace

WindowWatch::WindowWatch(std::string title) : title_(std::move(title)) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    XSetErrorHandler(ignore_x_errors);
    net_wm_name_ = XInternAtom(display_, "_NET_WM_NAME", False);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, True);
}

WindowWatch::~WindowWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

void WindowWatch::forget_earlier_events() { XSync(display_, True); }

bool WindowWatch::wait_for_map(int timeout_ms, Clock::time_point& mapped) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != MapNotify) continue;
            const auto arrived = Clock::now();
            if (titled(event.xmap.window, 0)) {
                mapped = arrived;
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
}

bool WindowWatch::titled(Window window, int depth) {
    if (property_text(window, net_wm_name_) == title_ || property_text(window, XA_WM_NAME) == title_) return true;
    if (depth >= kFrameDepth) return false;
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = titled(children[i], depth + 1);
    if (children != nullptr) XFree(children);
    return found;
}

std::string WindowWatch::property_text(Window window, Atom property) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) text.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return text;
}

}  // namespace bench
