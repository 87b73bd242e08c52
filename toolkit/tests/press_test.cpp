// Pressing a button from code: the Click handler runs to its end first, and
// its errors reach the presser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_harness.h"
#include "runtime/error.h"

namespace {

using tk::Event;
using tk::Kind;

// Command1 is clicked through the backend, and Command2 is pressed from Command1's handler.
class PressFromCode : public ::testing::Test {
protected:
    PressFromCode() {
        form = &h.make({
            {.name = "Command1", .kind = Kind::Button, .caption = "Go", .left = 100, .top = 100, .width = 900,
             .height = 375, .tab_index = 0},
            // Outside the client area: only ever pressed from code.
            {.name = "Command2", .kind = Kind::Button, .caption = "Hidden work", .left = -3000, .top = 100,
             .width = 900, .height = 375, .tab_index = 1},
        });
    }
    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> log;
};

TEST_F(PressFromCode, ClickRunsToItsEndBeforeThePresserGoesOn) {
    int result = 0;
    // The box opened inside the pressed handler is answered by the default. press returns only
    // after this handler has finished, so the presser sees result 42.
    form->on("Command2", Event::Click, [&] {
        log.push_back("work starts");
        // A box inside the pressed handler still finishes before the presser resumes.
        form->msgbox("working");
        result = 42;
        log.push_back("work ends");
    });
    form->on("Command1", Event::Click, [&] {
        log.push_back("before press");
        // Both form->press(name) and Control::press() run the Click the same way.
        form->press("Command2");
        log.push_back("after press sees " + std::to_string(result));
        (*form)["Command2"].press();
        log.push_back("after second press");
    });
    h.backend.click("Command1");
    EXPECT_EQ(log, (std::vector<std::string>{"before press", "work starts", "work ends", "after press sees 42",
                                             "work starts", "work ends", "after second press"}));
    EXPECT_FALSE(form->ended());
}

TEST_F(PressFromCode, AnErrorInTheClickReachesThePressersTrap) {
    // The error raised in the pressed Click leaves press as a RuntimeError, numbered 75 for
    // kPathFileAccess. The presser's catch takes it, so no error box shows and the program keeps
    // running.
    form->on("Command2", Event::Click, [&] {
        log.push_back("work starts");
        rt::raise(rt::kPathFileAccess);
    });
    form->on("Command1", Event::Click, [&] {
        try {
            form->press("Command2");
            log.push_back("not reached");
        } catch (const rt::RuntimeError& e) {
            log.push_back("trapped " + std::to_string(e.number()));
        }
        log.push_back("presser goes on");
    });
    h.backend.click("Command1");
    EXPECT_EQ(log, (std::vector<std::string>{"work starts", "trapped 75", "presser goes on"}));
    EXPECT_TRUE(h.error_boxes().empty());
    EXPECT_FALSE(form->ended());
}

TEST_F(PressFromCode, AnErrorThePresserDoesNotTrapEndsTheProgram) {
    // Nothing traps this error in either handler. It ends the program with one error box whose
    // text holds 53, kFileNotFound's number.
    form->on("Command2", Event::Click, [] { rt::raise(rt::kFileNotFound); });
    form->on("Command1", Event::Click, [&] {
        form->press("Command2");
        log.push_back("not reached");
    });
    h.backend.click("Command1");
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(h.error_boxes().size(), 1u);
    EXPECT_NE(h.error_boxes()[0].text.find("53"), std::string::npos);
    EXPECT_TRUE(form->ended());
}

TEST_F(PressFromCode, EndInThePressedClickStopsThePresserToo) {
    // end() inside the pressed Click also stops Command1's handler. It does not arrive as a
    // RuntimeError, so the catch never runs and no error box shows.
    form->on("Command2", Event::Click, [&] { form->end(); });
    form->on("Command1", Event::Click, [&] {
        try {
            form->press("Command2");
        } catch (const rt::RuntimeError&) {
            log.push_back("a trap must not see the end");
        }
        log.push_back("not reached");
    });
    h.backend.click("Command1");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(form->ended());
    EXPECT_TRUE(h.error_boxes().empty());
}

}  // namespace
