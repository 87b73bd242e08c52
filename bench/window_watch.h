#pragma once
// The display as the benchmarks see it from outside the programs measured:
// top-level windows created, mapped and unmapped (by title), every change of
// a window's pixels (the Damage extension, watched from the moment a window
// is created, so no paint is missed), the pixels themselves, and a person's
// clicks and keys (the XTest extension). A window manager, when there is
// one, maps its frame at the root, so a frame's children are looked at too.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "bench_support.h"

namespace bench {

// A window's pixels as the X server holds them.
using Look = std::vector<char>;

class WindowWatch {
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // False, with a reason on stderr, without a display or its extensions.
    bool connected() const { return display_ != nullptr; }
    // Drops the events of earlier runs.
    void forget_earlier_events();

    // The titled window that was mapped after forget_earlier_events() and
    // the moment its map event arrived; None after `timeout_ms` without one.
    Window wait_for_map(const std::string& title, int timeout_ms, Clock::time_point& mapped);
    // The same for the first window that process `pid` maps (_NET_WM_PID),
    // for windows without a title.
    Window wait_for_map_of_process(pid_t pid, int timeout_ms, Clock::time_point& mapped);
    // Whether `window` is unmapped (or gone) within `timeout_ms`.
    bool wait_for_unmap(Window window, int timeout_ms);

    // The window's size in pixels; false when it is gone.
    bool size(Window window, int& width, int& height);
    // What the window shows now; empty when it cannot be read.
    Look look(Window window);
    // The look once nothing has changed in the window for `quiet_ms`.
    Look settled_look(Window window, int quiet_ms, int timeout_ms);
    // The first moment the window showed `finished`, counted from the
    // change of its pixels that completed it; false after `timeout_ms`.
    // `unfinished` counts the looks it showed on the way that were neither
    // blank nor finished (a half-drawn window).
    bool wait_for_look(Window window, const Look& finished, int timeout_ms, Clock::time_point& shown,
                       int& unfinished);

    // A left click at (x, y) in the window, as a person gives it.
    void click(Window window, int x, int y);
    // A key pressed and released in the window, after focusing it.
    void key(Window window, const char* key_name);

private:
    struct Event {
        Window window;
        Clock::time_point at;
    };
    // Reads every event that has arrived; waits up to `wait_ms` for one
    // when none has.
    void pump(int wait_ms);
    // The first window mapped after forget_earlier_events() that is, or
    // holds as a child (of a frame), a window for which `matches` holds.
    template <typename Match>
    Window wait_for_mapped(Match matches, int timeout_ms, Clock::time_point& mapped);
    template <typename Match>
    Window find_in(Window window, Match matches, int depth);
    std::string property_text(Window window, Atom property);
    long property_number(Window window, Atom property);

    Display* display_ = nullptr;
    Atom net_wm_name_ = 0;
    Atom net_wm_pid_ = 0;
    int damage_event_ = 0;
    std::map<Window, Damage> damages_;
    std::map<Window, Clock::time_point> last_change_;
    std::vector<Event> maps_;
    std::vector<Event> unmaps_;
};

}  // namespace bench
