/*
 * Drives the X display through the xdotool and ImageMagick import commands run as child processes,
 * parsing what they print. Window searches go through xdotool with an anchored, escaped title
 * pattern and are then narrowed to exact, case-sensitive titles by asking each window for its
 * name. The wait functions repeat a search through wait_until at the kPoll interval and return an
 * empty id or false when the time limit passes.
 */
#include "x_display.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace e2e::x {

namespace {

constexpr auto kPoll = 100ms;

CommandResult xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    // Each xdotool run is limited to 10 seconds, so a stuck tool ends the call instead of the
    // test.
    return run_command(arguments, 10s);
}

// Escapes every regex metacharacter and anchors both ends, so "a.b" becomes "^a\.b$" and matches
// no longer title such as "a.bc".
std::string exact_pattern(const std::string& title) {
    std::string pattern = "^";
    for (char c : title) {
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

std::vector<WindowId> lines(const std::string& text) {
    std::vector<WindowId> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) result.push_back(line);
    }
    return result;
}

std::string window_name(const WindowId& window) {
    auto result = xdotool({"getwindowname", window});
    // A window that closed between search and check gets a name starting with a newline, which a
    // one-line title does not equal, so it is dropped.
    if (result.exit_code != 0) return "\n(gone)";
    std::string name = result.output;
    // Only the one trailing newline xdotool prints is removed; other characters of the title are
    // kept.
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

// xdotool matches titles ignoring case; a title must match exactly.
std::vector<WindowId> with_exact_name(std::vector<WindowId> found, const std::string& title) {
    std::erase_if(found, [&](const WindowId& w) { return window_name(w) != title; });
    return found;
}

bool contains(const std::vector<WindowId>& list, const WindowId& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The first window that `search` finds within `timeout`; empty if none.
template <class Search>
WindowId first_found(Search search, std::chrono::milliseconds timeout) {
    WindowId found;
    wait_until(
        [&] {
            // The list is fetched anew on each try; found stays empty if no try finds a window.
            const auto windows = search();
            if (!windows.empty()) found = windows.front();
            return !found.empty();
        },
        timeout, kPoll);
    return found;
}

}  // namespace

std::string missing_prerequisite() {
    const char* display = std::getenv("DISPLAY");
    // The display is checked first, so the tools are not run when there is no display to use.
    if (display == nullptr || *display == '\0')
        return "DISPLAY is not set: the end-to-end tests need an X server; run them under "
               "xvfb-run -a -s \"-screen 0 1280x1024x24\" ctest -L xvfb";
    try {
        if (auto r = xdotool({"getdisplaygeometry"}); r.exit_code != 0)
            return "xdotool cannot use the display " + std::string(display) + ": " + r.errors;
        if (auto r = run_command({"import", "-version"}); r.exit_code != 0)
            return "ImageMagick's import does not run: " + r.errors;
    } catch (const std::exception& e) {
        return std::string("a tool of the end-to-end tests is missing (xdotool, ImageMagick): ") + e.what();
    }
    return {};
}

std::vector<WindowId> windows_titled(const std::string& title) {
    auto result = xdotool({"search", "--onlyvisible", "--name", exact_pattern(title)});
    return with_exact_name(lines(result.output), title);
}

std::vector<WindowId> windows_of(pid_t pid, const std::string& title) {
    // --all makes xdotool require both the pid and the name to match rather than either.
    auto result = xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name",
                           exact_pattern(title)});
    return with_exact_name(lines(result.output), title);
}

std::vector<WindowId> windows_of_class(const std::string& window_class, const std::string& title) {
    // One pattern per search: the title is compared afterwards.
    auto result = xdotool({"search", "--onlyvisible", "--class", exact_pattern(window_class)});
    return with_exact_name(lines(result.output), title);
}

WindowId wait_for_window(const std::string& title, std::chrono::milliseconds timeout,
                         const std::vector<WindowId>& except) {
    WindowId found;
    wait_until(
        [&] {
            for (const auto& window : windows_titled(title)) {
                // Windows that existed before, such as an earlier instance's, are passed over so a
                // new window is waited for.
                if (contains(except, window)) continue;
                found = window;
                return true;
            }
            return false;
        },
        timeout, kPoll);
    return found;
}

WindowId wait_for_window_of(pid_t pid, const std::string& title, std::chrono::milliseconds timeout) {
    return first_found([&] { return windows_of(pid, title); }, timeout);
}

WindowId wait_for_window_of_class(const std::string& window_class, const std::string& title,
                                  std::chrono::milliseconds timeout) {
    return first_found([&] { return windows_of_class(window_class, title); }, timeout);
}

bool wait_until_no_window(const std::string& title, std::chrono::milliseconds timeout) {
    return wait_until([&] { return windows_titled(title).empty(); }, timeout, kPoll);
}

pid_t window_pid(const WindowId& window) {
    auto result = xdotool({"getwindowpid", window});
    // atol reads the leading digits and stops at the newline; -1 stands for a failed lookup.
    return result.exit_code == 0 ? static_cast<pid_t>(std::atol(result.output.c_str())) : -1;
}

void click(const WindowId& window, int x, int y) {
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
}

void wheel(const WindowId& window, int x, int y, bool down) {
    // X reports the wheel as buttons 4 (up) and 5 (down).
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", down ? "5" : "4"});
}

void press_key(const WindowId& window, const std::string& key) {
    // Focus first, then a real key stroke: a key sent to the window alone
    // fails on the release when the key closes it.
    xdotool({"windowfocus", "--sync", window, "key", key});
}

bool screenshot(const WindowId& window, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // Screenshots get 20 seconds, twice the xdotool limit.
    return run_command({"import", "-window", window, file.string()}, 20s).exit_code == 0;
}

Geometry geometry(const WindowId& window) {
    // --shell prints KEY=value lines such as "WIDTH=444"; keys other than X, Y, WIDTH and HEIGHT
    // are ignored, and a field that is missing, or a failed call, leaves 0.
    auto result = xdotool({"getwindowgeometry", "--shell", window});
    Geometry g;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        if (name == "X") g.x = value;
        if (name == "Y") g.y = value;
        if (name == "WIDTH") g.width = value;
        if (name == "HEIGHT") g.height = value;
    }
    return g;
}

}  // namespace e2e::x
