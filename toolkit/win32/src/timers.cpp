/*
 * Runs each timer control on a platform timer that belongs to a hidden message-only window, made
 * on first use. The map from timer id to control lets the window procedure hand each WM_TIMER to
 * the tick callback.
 */
#include "timers.h"

namespace tk::win32 {

namespace {
constexpr const char* kHostClass = "HwmTimerHost";
}

Timers::~Timers() {
    stop_all();
    if (host_) DestroyWindow(host_);
}

HWND Timers::host() {
    if (host_) return host_;
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = &Timers::procedure;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = kHostClass;
    RegisterClassA(&window_class);  // fails harmlessly when already registered
    host_ = CreateWindowExA(0, kHostClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The procedure finds this object through the window's user data.
    SetWindowLongPtrA(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return host_;
}

void Timers::restart(Control& timer) {
    UINT_PTR id = 0;
    for (const auto& [existing, control] : timers_)
        if (control == &timer) id = existing;
    if (id == 0) {
        // Ids start at 1, because 0 means not found. No entry is ever removed here, so the next id
        // is always unused.
        id = timers_.size() + 1;
        timers_[id] = &timer;
    }
    // Killing the timer first makes each restart a fresh period. An interval of 0 leaves it
    // stopped.
    KillTimer(host(), id);
    if (timer.interval() > 0) SetTimer(host(), id, static_cast<UINT>(timer.interval()), nullptr);
}

void Timers::stop_all() {
    if (!host_) return;
    // The map is kept, so a later restart reuses each control's id.
    for (const auto& [id, control] : timers_) KillTimer(host_, id);
}

LRESULT CALLBACK Timers::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        auto* self = reinterpret_cast<Timers*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self == nullptr) return 0;
        auto it = self->timers_.find(wparam);
        if (it != self->timers_.end()) self->tick_(*it->second);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace tk::win32
