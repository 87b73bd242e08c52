// end(): the program stops at once, wherever it is called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_harness.h"
#include "runtime/error.h"

namespace {

using tk::Event;
using tk::Kind;

// One button whose caption marks x as its access key, and a timer; each test adds its own
// handlers.
class EndInHandler : public ::testing::Test {
protected:
    EndInHandler() {
        form = &h.make({
            {.name = "Command1", .kind = Kind::Button, .caption = "E&xit", .left = 100, .top = 100, .width = 900,
             .height = 375, .tab_index = 0},
            {.name = "Timer1", .kind = Kind::Timer},
        });
    }
    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> log;
};

// The handler opens file 3, then calls end() inside a try block. Only "before end" is logged, so
// neither the catch nor the code after it runs. The file is closed on the way out and no error box
// appears.
TEST_F(EndInHandler, CodeAfterEndDoesNotRunAndATrapDoesNotCatchIt) {
    form->on("Command1", Event::Click, [&] {
        h.runtime.files.open("c:\\out.txt", rt::OpenMode::Output, 3);
        log.push_back("before end");
        try {
            form->end();
        } catch (const rt::RuntimeError&) {
            log.push_back("trapped");
        }
        log.push_back("after end");
    });
    h.backend.click("Command1");
    EXPECT_EQ(log, std::vector<std::string>{"before end"});
    EXPECT_TRUE(form->ended());
    EXPECT_TRUE(h.backend.ended_called());
    EXPECT_FALSE(h.runtime.files.is_open(3));
    EXPECT_TRUE(h.backend.boxes.empty());
}

// The timer ticks once in the first 100 ms, then the first click ends the program. The second
// click, Alt+X (which marks this same button) and another second of time all run nothing.
TEST_F(EndInHandler, NoHandlerRunsAfterTheEnd) {
    int ticks = 0, clicks = 0;
    form->on("Timer1", Event::Timer, [&] { ++ticks; });
    form->on("Command1", Event::Click, [&] {
        ++clicks;
        form->end();
    });
    (*form)["Timer1"].set_interval(100);
    h.backend.advance(100);
    h.backend.click("Command1");
    h.backend.click("Command1");
    h.backend.access_key('x');
    h.backend.advance(1000);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ticks, 1);
}

// With the default spec, a close request ends the program, and a later click reaches no handler.
TEST_F(EndInHandler, ClosingTheWindowEndsTheProgram) {
    int clicks = 0;
    form->on("Command1", Event::Click, [&] { ++clicks; });
    h.backend.close_window();
    h.backend.click("Command1");
    EXPECT_TRUE(form->ended());
    EXPECT_TRUE(h.backend.ended_called());
    EXPECT_EQ(clicks, 0);
}

// With no control box, the close request is ignored: the program goes on and the timer still ticks
// once in the next 100 ms.
TEST(CloseRequest, AWindowWithoutAControlBoxStaysOpen) {
    tktest::FormHarness h;
    tk::FormSpec spec = tktest::plain_form_spec();
    spec.caption = "";
    spec.control_box = false;
    tk::Form& form = h.make({{.name = "Timer1", .kind = Kind::Timer}}, spec);
    int ticks = 0;
    form.on("Timer1", Event::Timer, [&] { ++ticks; });
    tk::run(form);
    form["Timer1"].set_interval(100);
    h.backend.close_window();
    h.backend.advance(100);
    EXPECT_FALSE(form.ended());
    EXPECT_FALSE(h.backend.ended_called());
    EXPECT_EQ(ticks, 1);
}

}  // namespace
