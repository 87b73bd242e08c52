// Message boxes: answers, titles, and timers that keep ticking while one is open.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "form_harness.h"
#include "runtime/error.h"

namespace {

using tk::Answer;
using tk::Buttons;
using tk::Event;
using tk::Kind;

// Command1 is a button for tests to click, and Timer1 is a timer whose interval the tests set.
std::vector<tk::ControlSpec> controls() {
    return {
        {.name = "Command1", .kind = Kind::Button, .caption = "Go", .left = 100, .top = 100, .width = 900,
         .height = 375, .tab_index = 0},
        {.name = "Timer1", .kind = Kind::Timer},
    };
}

struct DefaultCase {
    Buttons buttons;
    // std::nullopt means msgbox is given no title.
    std::optional<std::string> title;
    Answer expected_answer;
    std::string expected_title;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << (c.buttons == Buttons::YesNo ? "YesNo" : "Ok") << " titled " << c.title.value_or("(none)");
}

class MessageBoxDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(MessageBoxDefaults, AnswersTheDefaultButtonAndTitlesTheBox) {
    tktest::FormHarness h;
    tk::Form& form = h.make(controls());
    const auto& c = GetParam();
    // With no answer_with set, the backend answers with the default button: Ok for Ok boxes and No
    // for YesNo boxes. A box given no title shows kAppTitle.
    EXPECT_EQ(form.msgbox("Line one\r\nLine two", c.buttons, c.title), c.expected_answer);
    ASSERT_EQ(h.backend.boxes.size(), 1u);
    const auto& box = h.backend.boxes[0];
    EXPECT_EQ(box.title, c.expected_title);
    EXPECT_EQ(box.text, "Line one\r\nLine two");
    EXPECT_EQ(box.buttons, c.buttons);
    // error is false for a box the program asked for. Boxes for untrapped errors have it set,
    // which is what error_boxes() filters on.
    EXPECT_FALSE(box.error);
    EXPECT_EQ(box.answer, c.expected_answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxDefaults,
    ::testing::Values(DefaultCase{Buttons::Ok, std::nullopt, Answer::Ok, tktest::kAppTitle},
                      DefaultCase{Buttons::YesNo, std::nullopt, Answer::No, tktest::kAppTitle},
                      DefaultCase{Buttons::YesNo, std::string("Question"), Answer::No, "Question"},
                      DefaultCase{Buttons::Ok, std::string("Notice"), Answer::Ok, "Notice"}));

class MessageBoxWhileRunning : public ::testing::Test {
protected:
    MessageBoxWhileRunning() { form = &h.make(controls()); }
    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> log;
};

TEST_F(MessageBoxWhileRunning, TheScriptAnswersAndSeesTheBox) {
    std::vector<std::string> seen;
    // answer_with sees each box as it opens, and what it returns is the answer msgbox gives back.
    h.backend.answer_with = [&](const tk::ScriptedBackend::Box& box) {
        seen.push_back(box.title + "|" + box.text);
        return Answer::Yes;
    };
    EXPECT_EQ(form->msgbox("Replace it?", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(seen, std::vector<std::string>{std::string(tktest::kAppTitle) + "|Replace it?"});
    EXPECT_EQ(h.backend.boxes.at(0).answer, Answer::Yes);
}

// The click sets a 300 interval and then opens the box. The answer advances the clock by 1000
// while the box is open, so the timer fires at 300, 600 and 900 before msgbox returns and "yes" is
// logged.
TEST_F(MessageBoxWhileRunning, TimersTickWhileABoxIsOpen) {
    int open_during_ticks = 0;
    form->on("Timer1", Event::Timer, [&] {
        log.push_back("tick at " + std::to_string(h.backend.now()));
        // Each tick finds the box still open, so the count reaches 3.
        open_during_ticks += h.backend.open_boxes();
    });
    form->on("Command1", Event::Click, [&] {
        (*form)["Timer1"].set_interval(300);
        const Answer a = form->msgbox("Wait", Buttons::YesNo);
        log.push_back(a == Answer::Yes ? "yes" : "no");
    });
    h.backend.answer_with = [&](const tk::ScriptedBackend::Box&) {
        h.backend.advance(1000);
        return Answer::Yes;
    };
    h.backend.click("Command1");
    EXPECT_EQ(log, (std::vector<std::string>{"tick at 300", "tick at 600", "tick at 900", "yes"}));
    EXPECT_EQ(open_during_ticks, 3);
    // Once answered, the box is closed.
    EXPECT_EQ(h.backend.open_boxes(), 0);
}

// A tick that ends the program, by end() or by an untrapped error, closes
// the open box; the handler that opened it does not go on.
struct EndingTick {
    const char* name;
    bool by_error;
};

void PrintTo(const EndingTick& c, std::ostream* os) { *os << c.name; }

class TickEndsProgramDuringBox : public ::testing::TestWithParam<EndingTick> {};

// The timer fires every 200 and the box is answered by advancing 1000. The first tick ends the
// program, so no further tick runs. The click handler neither traps anything nor logs "after box";
// even an untrapped error skips its catch.
TEST_P(TickEndsProgramDuringBox, TheOuterHandlerStopsAtTheBox) {
    tktest::FormHarness h;
    tk::Form& form = h.make(controls());
    std::vector<std::string> log;
    form.on("Timer1", Event::Timer, [&] {
        log.push_back("tick");
        // The raise leaves the Timer handler untrapped, which shows an error box. form.end() is
        // reached only when by_error is false.
        if (GetParam().by_error) rt::raise(rt::kInputPastEnd);
        form.end();
    });
    form.on("Command1", Event::Click, [&] {
        (*form.controls()[1]).set_interval(200);
        try {
            form.msgbox("Wait", Buttons::YesNo);
        } catch (const rt::RuntimeError&) {
            log.push_back("trapped");
        }
        log.push_back("after box");
    });
    h.backend.answer_with = [&](const tk::ScriptedBackend::Box& box) {
        // answer_with also sees the error box. Time advances only for the program's own box.
        if (!box.error) h.backend.advance(1000);
        return Answer::Yes;
    };
    h.backend.click("Command1");
    EXPECT_EQ(log, std::vector<std::string>{"tick"});
    EXPECT_TRUE(form.ended());
    EXPECT_EQ(h.error_boxes().size(), GetParam().by_error ? 1u : 0u);
    EXPECT_EQ(h.backend.open_boxes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TickEndsProgramDuringBox,
                         ::testing::Values(EndingTick{"End", false}, EndingTick{"UntrappedError", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
