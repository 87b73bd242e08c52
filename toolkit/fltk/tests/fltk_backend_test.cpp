// The FLTK backend: the pure parts (line breaks, tab stops, keys) always;
// the windows only with a display (run under Xvfb).
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "keys.h"
#include "list_tabs.h"
#include "runtime/runtime.h"
#include "text_lines.h"
#include "toolkit/fltk_backend.h"
#include "toolkit/form.h"
#include "text_box.h"  // after the toolkit: FLTK's text display brings X11's macros

#include <FL/x.H>  // last: its macros clash with the names above

namespace {

using tk::fltk::KeyAction;

// ------------------------------------------------------------ line breaks

struct SplitCase {
    const char* text;
    std::vector<std::string> lines;
};

TEST(SplitLines, EachLineEndBreaksOnce) {
    const SplitCase cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks, not one
        {"a\r\n", {"a", ""}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::fltk::split_lines(c.text), c.lines) << c.text;
}

TEST(WithLineFeeds, EachLineEndBecomesOneLineFeed) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb", "a\nb"}, {"a\rb", "a\nb"},     {"a\nb", "a\nb"}, {"a\r\rb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"}, {"a\r\n", "a\n"}, {"", ""},         {"\r\n\r\n", "\n\n"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(tk::fltk::with_line_feeds(text), expected) << text;
}

// One unit per character makes widths easy to reason about.
double count_chars(std::string_view s) { return static_cast<double>(s.size()); }

struct WrapCase {
    const char* line;
    double width;
    std::vector<std::string> lines;
};

TEST(WrapLine, BreaksAtBlanksKeepsIndentAndSplitsLongWords) {
    const WrapCase cases[] = {
        {"one two three", 20, {"one two three"}},
        {"one two three", 8, {"one two", "three"}},
        {"one   two", 5, {"one", "two"}},        // blanks at the break go
        {"      indented text", 14, {"      indented", "text"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"", 10, {""}},
        {"x", 0, {"x"}},                          // at least one character a line
    };
    for (const auto& c : cases) EXPECT_EQ(tk::fltk::wrap_line(c.line, c.width, count_chars), c.lines) << c.line;
}

TEST(WrapLine, NeverSplitsAUtf8Character) {
    const auto lines = tk::fltk::wrap_line("\xC3\xA9\xC3\xA9\xC3\xA9", 3, count_chars);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_EQ(line, "\xC3\xA9");
}

// --------------------------------------------------------------- tab stops

struct TabCase {
    std::vector<int> units;
    double from;
    double expected;
};

TEST(TabStops, DialogUnitsArePixelStops) {
    // Average character width 8: one dialog unit is 2 pixels.
    const TabCase cases[] = {
        {{}, 0, 64},           // default: every 32 units
        {{}, 64, 128},         // strictly after the position
        {{75}, 0, 150},        // one distance repeats
        {{75}, 151, 300},
        {{10, 40}, 0, 20},     // the stops themselves...
        {{10, 40}, 20, 80},
        {{10, 40}, 80, 144},   // ...then the default distance from the last
    };
    for (const auto& c : cases) {
        const tk::fltk::TabStops stops(c.units, 8.0);
        EXPECT_DOUBLE_EQ(stops.next(c.from), c.expected) << "from " << c.from;
    }
}

TEST(TabStops, SeventyFiveUnitsAreEighteenAndThreeQuarterCharacters) {
    const double char_width = 6.6;  // a fixed font: the average is every character's width
    const tk::fltk::TabStops stops({75}, char_width);
    EXPECT_NEAR(stops.next(0) / char_width, 18.75, 1e-9);
    EXPECT_NEAR(stops.next(stops.next(0)) / char_width, 37.5, 1e-9);
}

// -------------------------------------------------------------------- keys

struct KeyCase {
    int key;
    int state;
    const char* text;
    KeyAction::Type type;
    int value;  // code, letter or backwards
};

TEST(TranslateKey, KeysMeanWhatTheModelExpects) {
    using T = KeyAction::Type;
    const KeyCase cases[] = {
        {FL_Tab, 0, "\t", T::Tab, 0},
        {FL_Tab, FL_SHIFT, "\t", T::Tab, 1},
        {'x', FL_ALT, "", T::AccessKey, 'x'},
        {'7', FL_ALT, "", T::AccessKey, '7'},
        {FL_Escape, 0, "\x1b", T::Character, 27},
        {FL_Enter, 0, "\r", T::Character, 13},
        {FL_KP_Enter, 0, "\r", T::Character, 13},
        {FL_BackSpace, 0, "\b", T::Character, 8},
        {' ', 0, " ", T::Character, 32},
        {'a', FL_SHIFT, "A", T::Character, 'A'},
        {0xe9, 0, "\xC3\xA9", T::Character, 0xe9},
        {0x20ac, 0, "\xE2\x82\xAC", T::Ignore, 0},  // no character code for it
        {FL_Shift_L, FL_SHIFT, "", T::Ignore, 0},
        {FL_Left, 0, "", T::Ignore, 0},
        {FL_Up, 0, "", T::Navigate, static_cast<int>(tk::NavKey::Up)},
        {FL_Down, FL_SHIFT, "", T::Navigate, static_cast<int>(tk::NavKey::Down)},
        {FL_Home, 0, "", T::Navigate, static_cast<int>(tk::NavKey::Home)},
        {FL_End, 0, "", T::Navigate, static_cast<int>(tk::NavKey::End)},
        {FL_Page_Up, 0, "", T::Navigate, static_cast<int>(tk::NavKey::PageUp)},
        {FL_Page_Down, 0, "", T::Navigate, static_cast<int>(tk::NavKey::PageDown)},
        {FL_Down, FL_ALT, "", T::Ignore, 0},  // a drive list's own: it opens the list
    };
    for (const auto& c : cases) {
        const KeyAction a = tk::fltk::translate_key(c.key, c.state, c.text);
        EXPECT_EQ(a.type, c.type) << "key " << c.key;
        if (c.type == T::Character) {
            EXPECT_EQ(a.code, c.value) << "key " << c.key;
        } else if (c.type == T::AccessKey) {
            EXPECT_EQ(a.letter, c.value) << "key " << c.key;
        } else if (c.type == T::Tab) {
            EXPECT_EQ(a.backwards, c.value != 0);
        } else if (c.type == T::Navigate) {
            EXPECT_EQ(static_cast<int>(a.nav), c.value) << "key " << c.key;
        }
    }
}

// ----------------------------------------------------------------- windows

// A form on the FLTK backend with a timer whose ticks run `on_tick`.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!has_display()) GTEST_SKIP() << "no DISPLAY";
    }
    static bool has_display() {
        const char* d = std::getenv("DISPLAY");
        return d != nullptr && *d != '\0';
    }

    static std::vector<tk::ControlSpec> table() {
        return {
            {.name = "Hidden", .kind = tk::Kind::Button, .caption = "Hidden", .left = 20000, .top = 20000,
             .width = 900, .height = 300, .tab_index = 0},
            {.name = "Exit", .kind = tk::Kind::Button, .caption = "E&xit", .left = 150, .top = 150, .width = 1200,
             .height = 375, .tab_index = 1},
            {.name = "Other", .kind = tk::Kind::Button, .caption = "Other", .left = 1500, .top = 150, .width = 1200,
             .height = 375, .tab_index = 2},
            {.name = "Timer1", .kind = tk::Kind::Timer},
        };
    }

    tk::Form& make_form(tk::FormSpec spec = {.caption = "Window test", .left = 1500, .top = 1200, .width = 4500,
                                             .height = 3000, .key_preview = true, .app_title = "window test"}) {
        form_ = std::make_unique<tk::Form>(runtime_, backend_, std::move(spec), table());
        form_->on("Timer1", tk::Event::Timer, [this] {
            ++ticks_;
            if (on_tick_) on_tick_(ticks_);
        });
        form_->on("Exit", tk::Event::Click, [this] { form_->end(); });
        form_->on_key_press("", [this](int& key) { keys_.push_back(key); });
        return *form_;
    }

    void show() {
        form_->load();
        form_->mark_shown();
        backend_.show(*form_);
    }

    // A key as the X server would deliver it, to the window that has FLTK's focus.
    static void send_key(int key, int state = 0, const char* text = "") {
        Fl::e_keysym = key;
        Fl::e_state = state;
        Fl::e_text = const_cast<char*>(text);
        Fl::e_length = static_cast<int>(std::strlen(text));
        Fl_Window* target = Fl::modal() ? Fl::modal() : Fl::first_window();
        ASSERT_NE(target, nullptr);
        Fl::handle(FL_KEYBOARD, target);
    }

    rt::RecordingProgramStarter starter_;
    rt::FakeWindowActivator activator_;
    rt::Runtime runtime_{rt::PathSpace{}, rt::AppInfo{}, starter_, activator_};
    tk::FltkBackend backend_;
    std::unique_ptr<tk::Form> form_;
    int ticks_ = 0;
    std::function<void(int)> on_tick_;
    std::vector<int> keys_;
};

struct BoxKey {
    int key;
    int state;
    const char* text;
};

struct BoxCase {
    const char* name;
    tk::Buttons buttons;
    std::vector<BoxKey> keys;
    tk::Answer expected;
};

class MessageBoxKeys : public WindowTest, public ::testing::WithParamInterface<BoxCase> {};

// The keys reach the box from a timer while it is open, so the same run
// shows that timers tick under an open box.
TEST_P(MessageBoxKeys, AnswerFollowsTheFocusedButton) {
    const BoxCase& c = GetParam();
    tk::Form& form = make_form();
    form["Timer1"].set_interval(20);
    on_tick_ = [&](int tick) {
        if (tick != 3) return;
        for (const auto& k : c.keys) send_key(k.key, k.state, k.text);
    };
    const auto answer = form.msgbox("Line one\rLine two\nLine three", c.buttons, std::string("Exact title"));
    EXPECT_EQ(answer, c.expected);
    EXPECT_GE(ticks_, 3);
    EXPECT_EQ(Fl::modal(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeys,
    ::testing::Values(BoxCase{"EnterTakesNo", tk::Buttons::YesNo, {{FL_Enter, 0, "\r"}}, tk::Answer::No},
                      BoxCase{"SpaceTakesNo", tk::Buttons::YesNo, {{' ', 0, " "}}, tk::Answer::No},
                      BoxCase{"TabThenEnterTakesYes", tk::Buttons::YesNo, {{FL_Tab, 0, "\t"}, {FL_Enter, 0, "\r"}},
                              tk::Answer::Yes},
                      BoxCase{"EscDoesNothing", tk::Buttons::YesNo, {{FL_Escape, 0, "\x1b"}, {FL_Enter, 0, "\r"}},
                              tk::Answer::No},
                      BoxCase{"EnterTakesOk", tk::Buttons::Ok, {{FL_Enter, 0, "\r"}}, tk::Answer::Ok},
                      BoxCase{"EscClosesAnOkBox", tk::Buttons::Ok, {{FL_Escape, 0, "\x1b"}}, tk::Answer::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, MessageBoxHasTheExactTitleAndNoOtherWindow) {
    tk::Form& form = make_form();
    form["Timer1"].set_interval(20);
    std::string title;
    on_tick_ = [&](int tick) {
        if (tick != 2 || !Fl::modal()) return;
        title = Fl::modal()->label() ? Fl::modal()->label() : "";
        send_key(FL_Enter, 0, "\r");
    };
    form.msgbox("text", tk::Buttons::Ok, std::string("Help Selecting a Word Processor"));
    EXPECT_EQ(title, "Help Selecting a Word Processor");
}

TEST_F(WindowTest, EndingTheProgramClosesAnOpenBoxAtOnce) {
    tk::Form& form = make_form();
    show();
    form["Timer1"].set_interval(20);
    on_tick_ = [&](int tick) {
        if (tick == 2) form.end();
    };
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(form.msgbox("Question?", tk::Buttons::YesNo), tk::ProgramEnded);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(Fl::modal(), nullptr);
    EXPECT_EQ(Fl::first_window(), nullptr);  // the main window closed too
    const int ticks_at_end = ticks_;
    Fl::wait(0.1);
    EXPECT_EQ(ticks_, ticks_at_end);  // and the timer stopped
}

TEST_F(WindowTest, BackendBoxReturnsTheDefaultWhenTheProgramHasEnded) {
    tk::Form& form = make_form();
    form["Timer1"].set_interval(20);
    on_tick_ = [&](int tick) {
        if (tick == 2) form.user_close();
    };
    EXPECT_EQ(backend_.message_box(form, "Question?", tk::Buttons::YesNo, "t"), tk::Answer::No);
    EXPECT_TRUE(form.ended());
}

TEST_F(WindowTest, WindowShowsTheClientAreaWhereTheTableSays) {
    tk::Form& form = make_form();
    show();
    Fl_Window* window = Fl::first_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->w(), 300);  // 4500 / 15
    EXPECT_EQ(window->h(), 200);
    EXPECT_EQ(window->x(), 100);  // the client area's left, 1500 / 15
    EXPECT_EQ(window->y(), 80);
    EXPECT_STREQ(window->label(), "Window test");
    // The program moves the outer window: the client area follows, frame included.
    form.set_left(3000);
    form.set_top(1500);
    const tk::Size frame = form.frame();
    EXPECT_EQ(window->x(), static_cast<int>((3000 + frame.width / 2) / 15));
    EXPECT_EQ(window->y(), static_cast<int>((1500 + frame.height - frame.width / 2) / 15));
}

TEST_F(WindowTest, KeysFollowTheModelNotFltk) {
    tk::Form& form = make_form();
    show();
    Fl_Window* window = Fl::first_window();
    ASSERT_NE(window, nullptr);
    // The focus starts on the unseen first control of the tab order.
    ASSERT_NE(Fl::focus(), nullptr);
    EXPECT_STREQ(Fl::focus()->label(), "Hidden");
    send_key(FL_Tab, 0, "\t");
    EXPECT_EQ(form.focus()->name(), "Exit");
    EXPECT_STREQ(Fl::focus()->label(), "E&xit");
    send_key(FL_Tab, FL_SHIFT, "\t");
    EXPECT_EQ(form.focus()->name(), "Hidden");
    // Esc reaches the key preview and closes nothing.
    send_key(FL_Escape, 0, "\x1b");
    send_key('q', 0, "q");
    EXPECT_EQ(keys_, (std::vector<int>{27, 'q'}));
    EXPECT_TRUE(window->shown());
    EXPECT_FALSE(form.ended());
    // Alt+X presses "E&xit".
    send_key('x', FL_ALT, "");
    EXPECT_TRUE(form.ended());
    EXPECT_FALSE(window->shown());
}

// A text box shows the model's text with its line ends as the display's;
// one placed outside its window (a hidden text store) keeps no copy.
TEST_F(WindowTest, TextBoxCopiesItsTextOnlyWhereItCanBeSeen) {
    std::string seen_text = "first\r\nsecond\rthird";
    const std::string unseen_text(100000, 'x');
    Fl_Window window(300, 200, "text boxes");
    tk::fltk::TextBox seen(10, 10, 200, 100, seen_text);
    tk::fltk::TextBox unseen(400, 10, 200, 100, unseen_text);
    window.end();
    window.show();
    const auto drawn = [&] {
        for (int i = 0; i < 20; ++i) Fl::wait(0.01);
        Fl::flush();
    };
    drawn();
    ASSERT_NE(seen.buffer(), nullptr);
    char* shown = seen.buffer()->text();
    EXPECT_STREQ(shown, "first\nsecond\nthird");
    free(shown);
    EXPECT_EQ(unseen.buffer()->length(), 0);

    seen_text = "changed";
    seen.text_changed();
    drawn();
    shown = seen.buffer()->text();
    EXPECT_STREQ(shown, "changed");
    free(shown);
    window.hide();
}

TEST_F(WindowTest, WindowWithoutTitleBarHasNoBorder) {
    tk::Form& form = make_form({.caption = "", .left = 1500, .top = 1200, .width = 4500, .height = 3000,
                                .border = tk::BorderStyle::FixedDialog, .control_box = false});
    (void)form;
    show();
    ASSERT_NE(Fl::first_window(), nullptr);
    EXPECT_EQ(Fl::first_window()->border(), 0);
}

// A program that never shows its window never connects to the display,
// whatever its Load does to the controls.
// Load changes every kind of property, then the program ends without ever
// showing its window: 0 when the display stayed closed.
int run_load_only() {
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator activator;
    rt::Runtime runtime{rt::PathSpace{}, rt::AppInfo{}, starter, activator};
    tk::FltkBackend backend;
    std::vector<tk::ControlSpec> controls = {
        {.name = "Command1", .kind = tk::Kind::Button, .caption = "&Go", .tab_index = 0},
        {.name = "Label1", .kind = tk::Kind::Label, .caption = "x", .autosize = true},
        {.name = "List1", .kind = tk::Kind::ListBox, .tab_index = 1},
        {.name = "Timer1", .kind = tk::Kind::Timer},
    };
    tk::Form form(runtime, backend, tk::FormSpec{.caption = "never"}, std::move(controls));
    form.on_load([&] {
        form["Label1"].set_caption("changed");
        form["Command1"].set_enabled(false);
        form["List1"].add_item("a\tb");
        tk::SendMessageA(form["List1"], tk::kLbSetTabStops, 0, nullptr);
        form["List1"].refresh();
        form["Timer1"].set_interval(500);
        form.set_mouse_pointer(tk::Pointer::Hourglass);
        form.refresh();
        form.end();
    });
    form.load();
    return fl_display == nullptr && form.ended() ? 0 : 1;
}

// A program that never shows its window never connects to the display.
TEST(NeverShown, LoadAloneOpensNoDisplay) {
    // A fresh process: others tests of this program may have connected.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(run_load_only()), ::testing::ExitedWithCode(0), "");
}

// Connecting in the background hands a working display to the window; with
// no display at all it does nothing (showing is what fails then, as ever).
int run_with_background_connection(bool show) {
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator activator;
    rt::Runtime runtime{rt::PathSpace{}, rt::AppInfo{}, starter, activator};
    tk::FltkBackend backend;
    backend.connect_display_in_background();
    std::vector<tk::ControlSpec> controls = {
        {.name = "List1", .kind = tk::Kind::ListBox, .left = 10, .top = 10, .width = 1500, .height = 900, .tab_index = 0},
        {.name = "Timer1", .kind = tk::Kind::Timer},
    };
    tk::Form form(runtime, backend, tk::FormSpec{.caption = "background", .width = 3000, .height = 2000},
                  std::move(controls));
    form.on_load([&] {
        for (int i = 0; i < 200; ++i) form["List1"].add_item("row " + std::to_string(i));
        form["Timer1"].set_interval(10);
        if (!show) form.end();
    });
    form.on("Timer1", tk::Event::Timer, [&] { form.end(); });
    tk::run(form);
    return form.ended() ? 0 : 1;
}

TEST(BackgroundConnection, ShowsTheWindowOnTheDisplayItOpened) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(run_with_background_connection(true)), ::testing::ExitedWithCode(0), "");
}

TEST(BackgroundConnection, WithoutADisplayALoadThatEndsStillEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            std::exit(run_with_background_connection(false));
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
