/*
 * Sends a window the close message a window manager would send, and reads back the frame hints it
 * has set. Each call opens its own Xlib connection and closes it on return. Window ids arrive as
 * the decimal strings xdotool prints.
 */
#include "window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace e2e::x {

namespace {

using DisplayPtr = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

DisplayPtr open_display() {
    // XOpenDisplay(nullptr) takes the server from DISPLAY; the deleter closes the connection on
    // every exit, including a throw.
    DisplayPtr display(XOpenDisplay(nullptr), &XCloseDisplay);
    if (!display) throw std::runtime_error("cannot open the display");
    return display;
}

Window xid(const WindowId& window) { return static_cast<Window>(std::stoul(window)); }

}  // namespace

void send_close_request(const WindowId& window) {
    DisplayPtr display = open_display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid(window);
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // data.l[0] names the protocol asked for; with NoEventMask the server delivers the event to
    // the client that created the window.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), xid(window), False, NoEventMask, &event);
    XFlush(display.get());
}

std::optional<FrameHints> frame_hints(const WindowId& window) {
    DisplayPtr display = open_display();
    const Atom atom = XInternAtom(display.get(), "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for at most five 32-bit items; format 32 data comes back as longs, and fewer than three
    // gives none.
    const int status = XGetWindowProperty(display.get(), xid(window), atom, 0, 5, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data);
    std::optional<FrameHints> hints;
    if (status == Success && data != nullptr && format == 32 && count >= 3) {
        const auto* values = reinterpret_cast<const long*>(data);
        hints = FrameHints{values[0], values[1], values[2]};
    }
    if (data != nullptr) XFree(data);
    return hints;
}

}  // namespace e2e::x
