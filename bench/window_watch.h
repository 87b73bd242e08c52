#pragma once
// Waits for a top-level window with a given title to be mapped: listens on
// the root window for its children's map events (a window manager, when
// there is one, maps its frame there, so a frame's children are looked at
// too).
#include <X11/Xlib.h>

#include <string>

#include "bench_support.h"

namespace bench {

class WindowWatch {
public:
    explicit WindowWatch(std::string title);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool connected() const { return display_ != nullptr; }
    // Drops the events of earlier runs.
    void forget_earlier_events();
    // The moment the titled window's map event arrived; false after
    // `timeout_ms` without one.
    bool wait_for_map(int timeout_ms, Clock::time_point& mapped);

private:
    bool titled(Window window, int depth);
    std::string property_text(Window window, Atom property);

    std::string title_;
    Display* display_ = nullptr;
    Atom net_wm_name_ = 0;
};

}  // namespace bench
