#include "runtime/window_activation.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "runtime/error.h"

namespace rt {
namespace {

// Windows may vanish while we look at them; such errors mean "not this one".
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

class ErrorHandlerScope {
public:
    ErrorHandlerScope() : previous_(XSetErrorHandler(ignore_x_error)) {}
    ~ErrorHandlerScope() { XSetErrorHandler(previous_); }
    ErrorHandlerScope(const ErrorHandlerScope&) = delete;
    ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

private:
    XErrorHandler previous_;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct XFreer {
    void operator()(void* data) const {
        if (data != nullptr) XFree(data);
    }
};

bool is_viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Focus needs the window viewable; a restored one becomes so once the
// window manager (if any) has handled the request, so wait a little while.
void wait_until_viewable(Display* display, Window window) {
    constexpr int kTries = 50;
    for (int i = 0; i < kTries && !is_viewable(display, window); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        XSync(display, False);
    }
}

class TitleSearch {
public:
    TitleSearch(Display* display, std::string_view title)
        : display_(display),
          title_(title),
          net_wm_name_(XInternAtom(display, "_NET_WM_NAME", False)),
          utf8_string_(XInternAtom(display, "UTF8_STRING", False)),
          wm_state_(XInternAtom(display, "WM_STATE", False)) {}

    // Depth first from `window`; the first window with the title that is
    // shown or minimised. One never shown (withdrawn) is no window to the user.
    Window find(Window window) {
        if (has_title(window) && (is_viewable(display_, window) || is_iconic(window))) return window;
        Window root_return = 0, parent_return = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root_return, &parent_return, &children, &count) == 0) return None;
        std::unique_ptr<Window, XFreer> owned(children);
        // Top of the stacking order first: the window the user sees.
        for (unsigned int i = count; i-- > 0;) {
            Window found = find(children[i]);
            if (found != None) return found;
        }
        return None;
    }

private:
    bool has_title(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, net_wm_name_, 0, 1 << 16, False, utf8_string_, &type, &format,
                               &items, &after, &data) == Success &&
            data != nullptr) {
            std::unique_ptr<unsigned char, XFreer> owned(data);
            if (type == utf8_string_ && format == 8)
                return std::string_view(reinterpret_cast<char*>(data), items) == title_;
        }
        XTextProperty name{};
        if (XGetWMName(display_, window, &name) == 0 || name.value == nullptr) return false;
        std::unique_ptr<unsigned char, XFreer> owned(name.value);
        return name.format == 8 && std::string_view(reinterpret_cast<char*>(name.value), name.nitems) == title_;
    }

    // Minimised: the window manager's WM_STATE says iconic, whether or not
    // it keeps the window itself mapped.
    bool is_iconic(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, wm_state_, 0, 2, False, wm_state_, &type, &format, &items, &after,
                               &data) != Success ||
            data == nullptr)
            return false;
        std::unique_ptr<unsigned char, XFreer> owned(data);
        return type == wm_state_ && format == 32 && items >= 1 &&
               reinterpret_cast<const long*>(data)[0] == IconicState;
    }

    Display* display_;
    std::string_view title_;
    Atom net_wm_name_;
    Atom utf8_string_;
    Atom wm_state_;
};

bool supports_active_window(Display* display, Window root, Atom active_window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &items, &after,
                           &data) != Success ||
        data == nullptr)
        return false;
    std::unique_ptr<unsigned char, XFreer> owned(data);
    if (type != XA_ATOM || format != 32) return false;
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    return std::find(atoms, atoms + items, active_window) != atoms + items;
}

Window top_level_of(Display* display, Window root, Window window) {
    for (;;) {
        Window root_return = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, window, &root_return, &parent, &children, &count) == 0) return window;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

}  // namespace

void X11WindowActivator::activate(std::string_view title) {
    ErrorHandlerScope errors;
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) throw RuntimeError(kInvalidCall);
    Display* dpy = display.get();
    Window root = DefaultRootWindow(dpy);

    Window target = TitleSearch(dpy, title).find(root);
    if (target == None) {
        XSync(dpy, False);
        throw RuntimeError(kInvalidCall);
    }

    // A minimised window is restored as its own program would restore it:
    // mapped again, which a window manager takes as the request to do so.
    const bool minimised = !is_viewable(dpy, target);
    if (minimised) XMapWindow(dpy, target);
    Atom active_window = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    if (supports_active_window(dpy, root, active_window)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = active_window;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // from a pager-like tool: honoured without focus-stealing rules
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    if (minimised) {
        XSync(dpy, False);
        wait_until_viewable(dpy, target);
    }
    // A window manager's frame holds the window; raising the frame shows it.
    XRaiseWindow(dpy, top_level_of(dpy, root, target));
    XRaiseWindow(dpy, target);
    XSetInputFocus(dpy, target, RevertToParent, CurrentTime);
    XSync(dpy, False);  // errors of the requests above arrive while ours is the handler
}

std::unique_ptr<WindowActivator> native_window_activator() { return std::make_unique<X11WindowActivator>(); }

}  // namespace rt
