#pragma once
// Timers on a message-only window of their own: they tick before the form's
// window exists and while a message box runs its own loop.
#include <windows.h>

#include <functional>
#include <map>

#include "toolkit/control.h"

namespace tk::win32 {

class Timers {
public:
    using Tick = std::function<void(Control&)>;
    explicit Timers(Tick tick) : tick_(std::move(tick)) {}
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // A new period from now, or stopped at interval 0.
    void restart(Control& timer);
    void stop_all();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    HWND host();

    Tick tick_;
    HWND host_ = nullptr;
    std::map<UINT_PTR, Control*> timers_;
};

}  // namespace tk::win32
