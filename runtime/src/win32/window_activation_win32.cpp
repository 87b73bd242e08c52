/*
 * Finds a top-level window by its title, restores it if it is minimised and brings it to the
 * front. When no window has that title, it throws kInvalidCall.
 */
#include <windows.h>

#include "runtime/error.h"
#include "runtime/window_activation.h"

namespace rt {

void Win32WindowActivator::activate(std::string_view title) {
    const std::string wanted(title);
    HWND window = FindWindowA(nullptr, wanted.c_str());
    if (window == nullptr) throw RuntimeError(kInvalidCall);
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
}

std::unique_ptr<WindowActivator> native_window_activator() { return std::make_unique<Win32WindowActivator>(); }

}  // namespace rt
