#pragma once
// The X display as a user sees it, through xdotool and ImageMagick: find
// windows by title or by process, click, type, take pictures. Every wait
// has a time limit, so a program that hangs fails the test instead of CI.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace e2e::x {

using WindowId = std::string;  // as xdotool prints it

inline constexpr std::chrono::milliseconds kWindowTimeout = 15s;

// Why the tests cannot drive the display (no display, a tool missing); empty
// when they can.
std::string missing_prerequisite();

// Mapped windows whose title is exactly `title`.
std::vector<WindowId> windows_titled(const std::string& title);
// Mapped windows of `pid` whose title is exactly `title` (may be empty).
std::vector<WindowId> windows_of(pid_t pid, const std::string& title);

// Mapped windows whose class is `window_class` (ignoring case) and whose
// title is exactly `title` (may be empty).
std::vector<WindowId> windows_of_class(const std::string& window_class, const std::string& title);

// The first window titled `title` that is not in `except`; empty on timeout.
WindowId wait_for_window(const std::string& title, std::chrono::milliseconds timeout = kWindowTimeout,
                         const std::vector<WindowId>& except = {});
WindowId wait_for_window_of(pid_t pid, const std::string& title,
                            std::chrono::milliseconds timeout = kWindowTimeout);
WindowId wait_for_window_of_class(const std::string& window_class, const std::string& title,
                                  std::chrono::milliseconds timeout = kWindowTimeout);
// True when no mapped window is titled `title` within `timeout`.
bool wait_until_no_window(const std::string& title, std::chrono::milliseconds timeout = kWindowTimeout);

pid_t window_pid(const WindowId& window);

// A left click at (x, y) pixels from the top left of the window's client area.
void click(const WindowId& window, int x, int y);
// One step of the mouse wheel at (x, y), as click() places it.
void wheel(const WindowId& window, int x, int y, bool down);
// Gives the window the keyboard focus and types `key` (xdotool's key names).
void press_key(const WindowId& window, const std::string& key);
// Writes a PNG of the window's contents; true when it worked.
bool screenshot(const WindowId& window, const std::filesystem::path& file);

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};
Geometry geometry(const WindowId& window);

// Centre of a control given in twips (15 twips = 1 pixel), relative to the
// client area.
struct Point {
    int x = 0, y = 0;
};
constexpr Point centre_of_twips(int left, int top, int width, int height) {
    return {(left + width / 2) / 15, (top + height / 2) / 15};
}

}  // namespace e2e::x
