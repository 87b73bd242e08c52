/*
 * Watches an X display from outside the measured programs through one connection whose events
 * pump() drains into shared state: map and unmap events with their arrival times, and for each
 * window the arrival time of its latest Damage report. A Damage object is made for each root child
 * as soon as its creation is announced. The wait methods loop over that state and call pump() with
 * what is left of their deadline, so forget_earlier_events() must come before a program starts if
 * only that program's maps are to be seen. Pixels are read with XGetImage, and clicks and keys go
 * through XTest.
 */
#include "window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <cstdio>
#include <cstring>

namespace bench {

namespace {

// The windows looked at may be gone by the time they are asked about.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// find_in stops here: depth 0 is the mapped window, 1 its children and 2 their children, so a
// client one level inside a frame's decoration window is still reached.
constexpr int kFrameDepth = 2;  // a frame's client, or the client inside a frame's decoration

// Every pixel alike: nothing drawn yet (the window's background, or what
// lay under it).
bool blank(const Look& pixels) {
    // Pixels are taken as 4 bytes each and compared with the first one. An empty look counts as
    // blank, and trailing bytes short of a whole pixel are not compared.
    constexpr std::size_t kPixel = 4;
    for (std::size_t i = kPixel; i + kPixel <= pixels.size(); i += kPixel)
        if (std::memcmp(pixels.data() + i, pixels.data(), kPixel) != 0) return false;
    return true;
}

// Rounded down, and negative once the deadline has passed; callers treat zero or less as timed
// out.
int ms_until(Clock::time_point deadline) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

}  // namespace

// On any failure display_ stays null, which connected() reports; the other methods use display_
// without checking it.
WindowWatch::WindowWatch() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return;
    }
    // Only damage_event_ is kept, because Damage notifications arrive as event type damage_event_
    // + XDamageNotify; the XTest numbers only show that the extension is there.
    int damage_error = 0, xtest_event = 0, xtest_error = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display_, &damage_event_, &damage_error) ||
        !XTestQueryExtension(display_, &xtest_event, &xtest_error, &major, &minor)) {
        std::fprintf(stderr, "the display lacks the Damage or the XTest extension\n");
        XCloseDisplay(display_);
        display_ = nullptr;
        return;
    }
    // Set for the whole process before any query, so that asking about a window that has already
    // gone makes that call fail rather than reach Xlib's default handler, which ends the process.
    XSetErrorHandler(ignore_x_errors);
    net_wm_name_ = XInternAtom(display_, "_NET_WM_NAME", False);
    net_wm_pid_ = XInternAtom(display_, "_NET_WM_PID", False);
    // SubstructureNotifyMask on the root reports create, destroy, map and unmap for the root's
    // direct children: top-level windows, or a window manager's frames.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // True discards whatever events were already queued on the new connection.
    XSync(display_, True);
}

WindowWatch::~WindowWatch() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

// The pump comes first so that events already queued reach the lists before these are cleared.
// damages_ and last_change_ are kept because windows that are still alive stay watched.
void WindowWatch::forget_earlier_events() {
    pump(0);
    maps_.clear();
    unmaps_.clear();
}

void WindowWatch::pump(int wait_ms) {
    // It blocks only when Xlib has nothing queued. poll on the connection's socket returns when
    // data arrives or after wait_ms, and the loop then reads everything that has been queued.
    if (XPending(display_) == 0 && wait_ms > 0) {
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, wait_ms);
    }
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // The time is taken when the event is read, not when the server sent it, so a late pump
        // makes the recorded moments later.
        const auto arrived = Clock::now();
        if (event.type == damage_event_ + XDamageNotify) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            last_change_[notify.drawable] = arrived;
            // Reported again only once it is cleared.
            XDamageSubtract(display_, notify.damage, None, None);
            continue;
        }
        switch (event.type) {
            case CreateNotify:
                // From its creation on, so that its very first paint is seen.
                damages_[event.xcreatewindow.window] =
                    XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
                break;
            case DestroyNotify:
                damages_.erase(event.xdestroywindow.window);  // the server drops its damage with it
                last_change_.erase(event.xdestroywindow.window);
                break;
            // maps_ and unmaps_ grow until forget_earlier_events() clears them.
            case MapNotify: maps_.push_back({event.xmap.window, arrived}); break;
            case UnmapNotify: unmaps_.push_back({event.xunmap.window, arrived}); break;
            default: break;
        }
    }
}

template <typename Match>
Window WindowWatch::wait_for_mapped(Match matches, int timeout_ms, Clock::time_point& mapped) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // `seen` persists across pumps, so each map event is tested once and the earliest matching map
    // wins.
    std::size_t seen = 0;
    for (;;) {
        for (; seen < maps_.size(); ++seen) {
            // The returned window is the one that matches, which can be a client inside the frame
            // that was mapped; `mapped` is the frame's map time.
            if (Window found = find_in(maps_[seen].window, matches, 0); found != None) {
                mapped = maps_[seen].at;
                return found;
            }
        }
        const int left = ms_until(deadline);
        if (left <= 0) return None;
        pump(left);
    }
}

Window WindowWatch::wait_for_map(const std::string& title, int timeout_ms, Clock::time_point& mapped) {
    return wait_for_mapped(
        [&](Window w) { return property_text(w, net_wm_name_) == title || property_text(w, XA_WM_NAME) == title; },
        timeout_ms, mapped);
}

Window WindowWatch::wait_for_map_of_process(pid_t pid, int timeout_ms, Clock::time_point& mapped) {
    // property_number gives -1 when the property is absent or malformed, and -1 never equals a
    // process id.
    return wait_for_mapped([&](Window w) { return property_number(w, net_wm_pid_) == pid; }, timeout_ms, mapped);
}

bool WindowWatch::wait_for_unmap(Window window, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        for (const auto& e : unmaps_)
            if (e.window == window) return true;
        XWindowAttributes attributes;
        // A failed query means the window is gone, which counts as unmapped just as IsUnmapped
        // does.
        if (XGetWindowAttributes(display_, window, &attributes) == 0 || attributes.map_state == IsUnmapped)
            return true;
        const int left = ms_until(deadline);
        if (left <= 0) return false;
        // The unmap of a window that is not a child of the root produces no event here, so its map
        // state is polled every 10 ms at most.
        pump(std::min(left, 10));
    }
}

bool WindowWatch::size(Window window, int& width, int& height) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

Look WindowWatch::look(Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    // Copies bytes_per_line × height bytes, row padding included, so two looks compare equal only
    // when they have the same size and layout.
    Look pixels(image->data, image->data + static_cast<std::size_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

Look WindowWatch::settled_look(Window window, int quiet_ms, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // This starts the quiet period at the call. With quiet_ms 500 the look is read no sooner than
    // 500 ms later, even for a window that has no reported change.
    last_change_[window] = Clock::now();
    for (;;) {
        const auto quiet_until = last_change_[window] + std::chrono::milliseconds(quiet_ms);
        if (Clock::now() >= quiet_until) return look(window);
        if (Clock::now() >= deadline) return {};
        // At least 1 ms, because ms_until rounds down and pump(0) would not wait.
        pump(std::max(1, ms_until(quiet_until)));
    }
}

bool WindowWatch::wait_for_look(Window window, const Look& finished, int timeout_ms, Clock::time_point& shown,
                                int& unfinished) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    unfinished = 0;
    const auto last_change = [&] {
        const auto it = last_change_.find(window);
        return it != last_change_.end() ? it->second : Clock::time_point::min();
    };
    // Its pixels are read once now and again after each change.
    bool looked = false;
    auto looked_at = Clock::time_point::min();
    for (;;) {
        pump(0);
        const auto changed = last_change();
        // The pixels are read on the first pass and after that only when a Damage report is newer
        // than the last read.
        if (!looked || changed > looked_at) {
            looked = true;
            looked_at = Clock::now();
            const Look pixels = look(window);
            if (pixels == finished) {
                // A change that arrived while the pixels were read may be the
                // one that completed them: then they were complete by now.
                pump(0);
                // For example, with damage at t=10 and a matching read at t=12, shown is 10 when
                // no later damage has arrived. It is the read time when no damage was ever seen,
                // and now when damage came in during the read.
                if (last_change() > looked_at)
                    shown = Clock::now();
                else
                    shown = changed == Clock::time_point::min() ? looked_at : changed;
                return true;
            }
            // A look is counted only when the window has changed at least once and is not uniform,
            // so the first read of an untouched window is never counted.
            if (changed != Clock::time_point::min() && !blank(pixels)) ++unfinished;
            continue;
        }
        const int left = ms_until(deadline);
        if (left <= 0) return false;
        pump(left);
    }
}

void WindowWatch::click(Window window, int x, int y) {
    int root_x = 0, root_y = 0;
    Window child;
    // XTest moves the pointer in screen coordinates, so the point is translated to the root; the
    // click then goes to whatever window lies on top at that spot.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void WindowWatch::key(Window window, const char* key_name) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key_name));
    // The focus is set first because XTest key events are delivered to the focused window.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

template <typename Match>
Window WindowWatch::find_in(Window window, Match matches, int depth) {
    // Depth first, in the children order XQueryTree gives; the first match is returned and the
    // rest of the search is skipped.
    if (matches(window)) return window;
    if (depth >= kFrameDepth) return None;
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    // The call fails for a window that has already gone; the error handler keeps the process
    // running.
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return None;
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i) found = find_in(children[i], matches, depth + 1);
    if (children != nullptr) XFree(children);
    return found;
}

std::string WindowWatch::property_text(Window window, Atom property) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string text;
    // The length is in 32-bit units, so up to 4096 bytes are read and a longer title is cut. Only
    // 8-bit data becomes text; any other format gives "".
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) text.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return text;
}

long WindowWatch::property_number(Window window, Atom property) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long number = -1;
    if (XGetWindowProperty(display_, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        // Xlib hands format-32 data over as an array of long, so it is read as long even where
        // long is 64 bits.
        if (format == 32 && items == 1) number = *reinterpret_cast<const long*>(data);
        XFree(data);
    }
    return number;
}

}  // namespace bench
