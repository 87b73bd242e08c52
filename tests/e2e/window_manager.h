#pragma once
// What a window manager asks of and reads from a window, done directly
// with Xlib: the close request and the frame hints.
#include <optional>

#include "x_display.h"

namespace e2e::x {

// WM_DELETE_WINDOW, as a window manager sends it for Alt+F4 or a close box.
void send_close_request(const WindowId& window);

// The window's _MOTIF_WM_HINTS; none when it has not set them.
struct FrameHints {
    long flags = 0;
    long functions = 0;
    long decorations = 0;
    static constexpr long kFunctionsSet = 1L << 0;
    static constexpr long kDecorationsSet = 1L << 1;
    static constexpr long kCloseFunction = 1L << 5;
    static constexpr long kAllFunctions = 1L << 0;  // the others then say what is left out

    // Whether the window manager may offer to close the window.
    bool offers_close() const {
        if ((flags & kFunctionsSet) == 0) return true;
        const bool all = (functions & kAllFunctions) != 0;
        return all != ((functions & kCloseFunction) != 0);
    }
    bool has_frame() const { return (flags & kDecorationsSet) == 0 || decorations != 0; }
};
std::optional<FrameHints> frame_hints(const WindowId& window);

}  // namespace e2e::x
