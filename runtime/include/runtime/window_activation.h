#pragma once
// Bringing a window with a given title to the front.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class WindowActivator {
public:
    virtual ~WindowActivator() = default;
    // Raises and focuses a top-level window whose title is exactly `title`,
    // restoring it first when it is minimised. Throws RuntimeError 5 when no
    // window has that title (one never shown has none) or there is no
    // display.
    virtual void activate(std::string_view title) = 0;
};

// X11: walks the window tree of $DISPLAY and compares _NET_WM_NAME / WM_NAME;
// a window counts when it is viewable or its WM_STATE is iconic.
class X11WindowActivator : public WindowActivator {
public:
    void activate(std::string_view title) override;
};

// Windows: FindWindowA by the exact title; a minimised window is restored.
class Win32WindowActivator : public WindowActivator {
public:
    void activate(std::string_view title) override;
};

// The platform's own: X11 on Linux, the window manager's routines on Windows.
std::unique_ptr<WindowActivator> native_window_activator();

// For tests: windows that "exist" are the titles in `open`.
class FakeWindowActivator : public WindowActivator {
public:
    void activate(std::string_view title) override;
    std::vector<std::string> open;
    int calls = 0;
};

}  // namespace rt
