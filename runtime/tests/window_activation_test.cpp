// gtest comes before Xlib, whose None macro would clash with its names.
#include <gtest/gtest.h>
// (keep the order)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include "runtime/window_activation.h"

#include <functional>
#include <memory>

#include "runtime/error.h"
#include "test_support.h"

namespace rt {
namespace {

using testing::EnvironmentVariable;

using testing::error_of;

// The process id keeps titles from matching windows of another test run on the same display.
std::string unique_title(const char* what) {
    return std::string("hwm runtime test ") + what + " " + std::to_string(getpid());
}

// Needs an X server; skipped without DISPLAY.
class X11WindowActivatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test in this fixture is skipped without a reachable X server.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY";
        display_.reset(XOpenDisplay(nullptr));
        if (!display_) GTEST_SKIP() << "cannot open DISPLAY";
    }

    // A top-level window with `title` as WM_NAME and _NET_WM_NAME.
    Window make_window(const std::string& title, bool mapped) {
        Display* dpy = display_.get();
        // A plain child of the root window, so it is top-level.
        Window window = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 10, 10, 200, 100, 0, 0, 0);
        XStoreName(dpy, window, title.c_str());
        // Both the legacy WM_NAME and the UTF-8 _NET_WM_NAME carry the title, so an activator
        // reading either finds it.
        XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False),
                        8, PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
        if (mapped) {
            // Waits for MapNotify so the window is mapped before the test activates it; other
            // structure events on the window are consumed and ignored.
            XSelectInput(dpy, window, StructureNotifyMask);
            XMapWindow(dpy, window);
            XEvent event;
            do XWindowEvent(dpy, window, StructureNotifyMask, &event);
            while (event.type != MapNotify);
        }
        // Flushes all requests and waits for the server, so the window and its properties exist
        // before returning.
        XSync(dpy, False);
        return window;
    }

    // Minimised as a window manager leaves a window: unmapped, with an
    // iconic WM_STATE.
    Window make_minimised_window(const std::string& title) {
        Display* dpy = display_.get();
        Window window = make_window(title, false);
        const Atom wm_state = XInternAtom(dpy, "WM_STATE", False);
        // WM_STATE holds two 32-bit items, the state and an icon window; IconicState with no icon
        // window is what a minimised window carries.
        const long state[2] = {IconicState, None};
        XChangeProperty(dpy, window, wm_state, wm_state, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state), 2);
        XSync(dpy, False);
        return window;
    }

    bool viewable(Window window) {
        XWindowAttributes attributes{};
        // False when the query fails, as well as when the window or one of its ancestors is
        // unmapped.
        return XGetWindowAttributes(display_.get(), window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    Window focused() {
        Window window = None;
        int revert = 0;
        XGetInputFocus(display_.get(), &window, &revert);
        return window;
    }

    struct Closer {
        void operator()(Display* d) const { XCloseDisplay(d); }
    };
    // The Closer closes the connection when the fixture is destroyed.
    std::unique_ptr<Display, Closer> display_;
    X11WindowActivator activator;
};

TEST_F(X11WindowActivatorTest, FocusesTheMappedWindowWithTheTitle) {
    std::string title = unique_title("shown");
    // An unmapped window without an iconic WM_STATE must not be chosen, even with the same title.
    make_window(title, false);  // an unmapped twin is passed over
    Window shown = make_window(title, true);
    activator.activate(title);
    EXPECT_EQ(focused(), shown);
}

TEST_F(X11WindowActivatorTest, RestoresAndFocusesAMinimisedWindow) {
    std::string title = unique_title("minimised");
    Window minimised = make_minimised_window(title);
    activator.activate(title);
    EXPECT_TRUE(viewable(minimised));
    EXPECT_EQ(focused(), minimised);
}

TEST_F(X11WindowActivatorTest, NoWindowWithTheTitleIsError5) {
    std::string title = unique_title("hidden");
    // Neither window qualifies: this one is unmapped and not iconic, and the next is mapped but
    // its title only begins with the one sought.
    make_window(title, false);
    make_window(title + " and more", true);
    EXPECT_EQ(error_of([&] { activator.activate(title); }), kInvalidCall);
    EXPECT_EQ(error_of([&] { activator.activate(unique_title("never made")); }), kInvalidCall);
}

TEST(X11WindowActivatorWithoutDisplay, IsError5) {
    // DISPLAY is unset, so the activator has no server to reach and must report kInvalidCall.
    EnvironmentVariable display("DISPLAY", std::nullopt);
    X11WindowActivator activator;
    EXPECT_EQ(error_of([&] { activator.activate("anything"); }), kInvalidCall);
}

TEST(FakeWindowActivator, CountsCallsAndKnowsOnlyItsOpenWindows) {
    FakeWindowActivator activator;
    activator.open = {"hwm-wp"};
    activator.activate("hwm-wp");
    // Titles match by exact case, and calls counts every activation, the failed one included,
    // giving 2.
    EXPECT_EQ(error_of([&] { activator.activate("HWM-WP"); }), kInvalidCall);
    EXPECT_EQ(activator.calls, 2);
}

}  // namespace
}  // namespace rt
