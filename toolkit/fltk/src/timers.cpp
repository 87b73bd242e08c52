#include "timers.h"

#include <FL/Fl.H>

namespace tk::fltk {

TimerSchedule::~TimerSchedule() { stop_all(); }

void TimerSchedule::restart(Control& timer) {
    auto& slot = slots_[&timer];
    if (!slot) slot = std::make_unique<Slot>(Slot{this, &timer});
    Fl::remove_timeout(&TimerSchedule::fire, slot.get());
    slot->seconds = timer.interval() / 1000.0;
    if (timer.interval() > 0) Fl::add_timeout(slot->seconds, &TimerSchedule::fire, slot.get());
}

void TimerSchedule::stop_all() {
    for (auto& [timer, slot] : slots_) Fl::remove_timeout(&TimerSchedule::fire, slot.get());
}

void TimerSchedule::fire(void* data) {
    auto* slot = static_cast<Slot*>(data);
    // The next period counts from this tick, however long the handler runs;
    // a handler that sets the interval replaces it.
    Fl::repeat_timeout(slot->seconds, &TimerSchedule::fire, slot);
    slot->owner->tick_(*slot->timer);
}

}  // namespace tk::fltk
