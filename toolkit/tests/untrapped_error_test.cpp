// An error that escapes an event handler: the platform's error box, titled
// with the application title, then the end of the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "form_harness.h"
#include "runtime/error.h"

namespace {

using tk::Event;
using tk::Kind;

// Three controls give each event source a target: a button, a folder list and a timer with no
// position.
std::vector<tk::ControlSpec> controls() {
    return {
        {.name = "Command1", .kind = Kind::Button, .caption = "Go", .left = 100, .top = 100, .width = 900,
         .height = 375, .tab_index = 0},
        {.name = "Dir1", .kind = Kind::FolderList, .left = 100, .top = 600, .width = 2000, .height = 1500,
         .tab_index = 1},
        {.name = "Timer1", .kind = Kind::Timer},
    };
}

// Each case pairs a way to install the failing handler with a way to fire its event.
struct Source {
    const char* name;
    // Wires `failing` as the handler of this event.
    std::function<void(tk::Form&, std::function<void()> failing)> wire;
    // Raises the event the way the platform does.
    std::function<void(tk::Form&, tk::ScriptedBackend&)> raise;
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.name; }

class UntrappedError : public ::testing::TestWithParam<Source> {
protected:
    tktest::FormHarness h;
};

TEST_P(UntrappedError, ShowsTheErrorBoxClosesFilesAndEndsTheProgram) {
    tk::Form& form = h.make(controls());
    int clicks = 0, ticks = 0;
    bool after_error = false;
    // The failing handler opens file 1 for output, writes one line and raises an error;
    // after_error records whether anything after the raise ran.
    GetParam().wire(form, [&] {
        h.runtime.files.open("c:\\log.txt", rt::OpenMode::Output, 1);
        h.runtime.files.print_line(1, "begun");
        rt::raise(rt::kPathNotFound);
        after_error = true;
    });
    GetParam().raise(form, h.backend);

    EXPECT_FALSE(after_error);
    ASSERT_EQ(h.backend.boxes.size(), 1u);
    const auto& box = h.backend.boxes[0];
    EXPECT_TRUE(box.error);
    EXPECT_EQ(box.title, tktest::kAppTitle);
    EXPECT_NE(box.text.find("76"), std::string::npos) << box.text;
    EXPECT_TRUE(form.ended());
    EXPECT_TRUE(h.backend.ended_called());
    // Ending after an untrapped error closes the open file, so the buffered line reaches the
    // drive.
    EXPECT_FALSE(h.runtime.files.is_open(1));
    EXPECT_EQ(h.drive.read("c:\\log.txt"), "begun\r\n");  // closed, so flushed

    // Nothing runs any more.
    form.on("Command1", Event::Click, [&] { ++clicks; });
    form.on("Timer1", Event::Timer, [&] { ++ticks; });
    h.backend.click("Command1");
    h.backend.key(13);
    form.timer_tick("Timer1");
    h.backend.advance(10000);
    form.load();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(h.backend.boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EachEvent, UntrappedError,
    ::testing::Values(
        Source{"UserClick",
               [](tk::Form& f, std::function<void()> fail) { f.on("Command1", Event::Click, std::move(fail)); },
               [](tk::Form&, tk::ScriptedBackend& b) { b.click("Command1"); }},
        Source{"EnterOnFocusedButton",
               [](tk::Form& f, std::function<void()> fail) { f.on("Command1", Event::Click, std::move(fail)); },
               [](tk::Form& f, tk::ScriptedBackend& b) {
                   // Key 13, Enter, on the focused button fires its Click handler.
                   f.set_focus("Command1");
                   b.key(13);
               }},
        Source{"TimerTick",
               [](tk::Form& f, std::function<void()> fail) {
                   f.on("Timer1", Event::Timer, std::move(fail));
                   // With an interval of 100, advancing the clock by 150 fires exactly one tick,
                   // at 100.
                   f["Timer1"].set_interval(100);
               },
               [](tk::Form&, tk::ScriptedBackend& b) { b.advance(150); }},
        Source{"Load", [](tk::Form& f, std::function<void()> fail) { f.on_load(std::move(fail)); },
               [](tk::Form& f, tk::ScriptedBackend&) { f.load(); }},
        Source{"ChangeOfAnOpenedFolder",
               [](tk::Form& f, std::function<void()> fail) { f.on("Dir1", Event::Change, std::move(fail)); },
               [](tk::Form&, tk::ScriptedBackend& b) { b.open_folder("Dir1", "c:\\"); }},
        Source{"KeyPress",
               [](tk::Form& f, std::function<void()> fail) {
                   // The key press handler receives the key code by reference and ignores it.
                   f.on_key_press("Command1", [fail](int&) { fail(); });
               },
               [](tk::Form& f, tk::ScriptedBackend& b) {
                   f.set_focus("Command1");
                   b.key('a');
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Any other exception, such as std::out_of_range, also ends in an error box titled with the
// application title and ends the form.
TEST(UntrappedErrorText, AnOtherExceptionIsReportedAsAnErrorToo) {
    tktest::FormHarness h;
    tk::Form& form = h.make(controls());
    form.on("Command1", Event::Click, [] { throw std::out_of_range("no such row"); });
    h.backend.click("Command1");
    ASSERT_EQ(h.error_boxes().size(), 1u);
    EXPECT_EQ(h.error_boxes()[0].title, tktest::kAppTitle);
    EXPECT_TRUE(form.ended());
}

}  // namespace
