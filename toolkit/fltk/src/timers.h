#pragma once
// Timer controls ticking through FLTK time-outs, also inside the nested
// loops of message boxes.
#include <functional>
#include <map>
#include <memory>

#include "toolkit/control.h"

namespace tk::fltk {

class TimerSchedule {
public:
    using Tick = std::function<void(Control& timer)>;
    explicit TimerSchedule(Tick tick) : tick_(std::move(tick)) {}
    ~TimerSchedule();
    TimerSchedule(const TimerSchedule&) = delete;
    TimerSchedule& operator=(const TimerSchedule&) = delete;

    // A fresh period at the timer's interval; none at interval 0.
    void restart(Control& timer);
    void stop_all();

private:
    struct Slot {
        TimerSchedule* owner;
        Control* timer;
        double seconds = 0;
    };
    static void fire(void* slot);
    Tick tick_;
    std::map<const Control*, std::unique_ptr<Slot>> slots_;
};

}  // namespace tk::fltk
