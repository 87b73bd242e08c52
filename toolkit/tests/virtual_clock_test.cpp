// The scripted backend's virtual clock and the timers it fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_harness.h"
#include "runtime/error.h"

namespace {

using tk::Event;
using tk::Kind;

class VirtualClock : public ::testing::Test {
protected:
    // Both table intervals default to 0. Each timer logs its name and the clock time; a later on()
    // for the same event replaces this handler, as the logs below show.
    void make(int table_interval1 = 0, int table_interval2 = 0) {
        form = &h.make({
            {.name = "Timer1", .kind = Kind::Timer, .interval = table_interval1},
            {.name = "Timer2", .kind = Kind::Timer, .interval = table_interval2},
        });
        for (const char* name : {"Timer1", "Timer2"})
            form->on(name, Event::Timer, [this, name] { log.push_back(std::string(name) + "@" + std::to_string(h.backend.now())); });
    }
    // Looks up a timer by name through the form's subscript.
    tk::Control& timer(const char* name) { return (*form)[name]; }

    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> log;
};

TEST_F(VirtualClock, FiresDueTicksInTimeOrderAndTiesInTableOrder) {
    make();
    timer("Timer1").set_interval(300);
    timer("Timer2").set_interval(200);
    h.backend.advance(700);
    // Timer2 is due at 200, 400 and 600, and Timer1 at 300 and 600. At 600 the tie goes to Timer1
    // because it comes first in the table.
    EXPECT_EQ(log, (std::vector<std::string>{"Timer2@200", "Timer1@300", "Timer2@400", "Timer1@600", "Timer2@600"}));
    EXPECT_EQ(h.backend.now(), 700);
}

TEST_F(VirtualClock, TiesGoToTheEarlierTableRowWhateverOrderTheIntervalsWereSet) {
    make();
    timer("Timer2").set_interval(100);
    timer("Timer1").set_interval(100);
    h.backend.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"Timer1@100", "Timer2@100", "Timer1@200", "Timer2@200"}));
}

TEST_F(VirtualClock, SmallStepsFireTheSameTicksAsOneBigStep) {
    make();
    timer("Timer1").set_interval(250);
    for (int i = 0; i < 10; ++i) h.backend.advance(100);
    // Ten steps of 100 reach 1000, crossing each multiple of 250 once.
    EXPECT_EQ(log, (std::vector<std::string>{"Timer1@250", "Timer1@500", "Timer1@750", "Timer1@1000"}));
}

TEST_F(VirtualClock, IntervalZeroNeverTicks) {
    make();
    timer("Timer1").set_interval(0);
    h.backend.advance(10000);
    EXPECT_TRUE(log.empty());

    timer("Timer2").set_interval(100);
    h.backend.advance(100);
    timer("Timer2").set_interval(0);
    h.backend.advance(10000);
    // The second advance starts at 10000, so Timer2 ticks once at 10100 before the interval of 0
    // stops it.
    EXPECT_EQ(log, std::vector<std::string>{"Timer2@10100"});
}

// Setting the interval again at 300 restarts the period, so the next tick is due at 800.
TEST_F(VirtualClock, SettingTheIntervalStartsANewPeriod) {
    make();
    timer("Timer1").set_interval(500);
    h.backend.advance(300);
    timer("Timer1").set_interval(500);
    h.backend.advance(400);  // to 700: the old period would have ticked at 500
    EXPECT_TRUE(log.empty());
    h.backend.advance(100);
    EXPECT_EQ(log, std::vector<std::string>{"Timer1@800"});
}

TEST_F(VirtualClock, AHandlerMaySetAnotherTimersInterval) {
    make();
    form->on("Timer1", Event::Timer, [this] {
        log.push_back("Timer1@" + std::to_string(h.backend.now()));
        if (timer("Timer2").interval() == 0) timer("Timer2").set_interval(50);
    });
    timer("Timer1").set_interval(100);
    h.backend.advance(200);
    // Timer1's tick at 100 starts Timer2 with 50, due at 150 and 200. At 200 Timer1 fires first,
    // by table order.
    EXPECT_EQ(log, (std::vector<std::string>{"Timer1@100", "Timer2@150", "Timer1@200", "Timer2@200"}));
}

TEST_F(VirtualClock, AHandlerMayStopItsOwnTimer) {
    make();
    form->on("Timer1", Event::Timer, [this] {
        log.push_back("Timer1@" + std::to_string(h.backend.now()));
        timer("Timer1").set_interval(0);
    });
    timer("Timer1").set_interval(100);
    h.backend.advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"Timer1@100"});
}

// Ending on Timer1's second tick, at 200, means Timer2 never fires at 250.
TEST_F(VirtualClock, ATickThatEndsTheProgramStopsTheClock) {
    make();
    int ticks1 = 0;
    form->on("Timer1", Event::Timer, [&] {
        log.push_back("Timer1@" + std::to_string(h.backend.now()));
        if (++ticks1 == 2) form->end();
    });
    timer("Timer1").set_interval(100);
    timer("Timer2").set_interval(250);
    h.backend.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"Timer1@100", "Timer1@200"}));
    EXPECT_TRUE(form->ended());
}

TEST_F(VirtualClock, ANegativeIntervalIsAnInvalidCall) {
    make();
    try {
        timer("Timer1").set_interval(-1);
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kInvalidCall);
    }
    // The rejected call leaves the interval at 0.
    EXPECT_EQ(timer("Timer1").interval(), 0);
}

// A table interval of 400 starts only once run shows the window; Timer2, with 0, never ticks.
TEST_F(VirtualClock, ATableIntervalTicksOnceTheWindowIsShown) {
    make(400, 0);
    tk::run(*form);
    h.backend.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"Timer1@400", "Timer1@800"}));
}

}  // namespace
