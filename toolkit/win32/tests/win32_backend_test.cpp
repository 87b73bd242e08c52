// The Win32 backend in a real window (under Wine with an X display): it
// presents the model with the platform's controls, and real input (mouse
// and key messages to the controls) reaches the model's handlers.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/error.h"
#include "scale.h"
#include "testsupport/temp_drive.h"
#include "toolkit/form.h"
#include "toolkit/win32_backend.h"

namespace {

using tk::ControlSpec;
using tk::Kind;

const tk::Font kArial{.name = "Arial", .size = 8.25, .bold = false};

// Positions and sizes are in twips. Tab indices do not follow declaration order: List1 is 1.
// Command2 starts disabled and Command3 hidden, which the click and tab-order tests rely on. The
// Stop timer is the one make() uses to end each run.
std::vector<ControlSpec> test_controls() {
    return {
        {.name = "Command1", .kind = Kind::Button, .caption = "&Go", .left = 150, .top = 150, .width = 1500,
         .height = 450, .tab_index = 2},
        {.name = "Command2", .kind = Kind::Button, .caption = "Off", .left = 150, .top = 750, .width = 1500,
         .height = 450, .tab_index = 3, .enabled = false},
        {.name = "Command3", .kind = Kind::Button, .caption = "Hidden", .left = 150, .top = 1350, .width = 1500,
         .height = 450, .tab_index = 4, .visible = false},
        {.name = "List1", .kind = Kind::ListBox, .left = 1800, .top = 150, .width = 2400, .height = 1500,
         .tab_index = 1, .sorted = true},
        {.name = "Text1", .kind = Kind::TextBox, .caption = "text", .left = 1800, .top = 1800, .width = 2400,
         .height = 450, .tab_index = 5},
        {.name = "Label1", .kind = Kind::Label, .caption = "A label", .left = 150, .top = 2400, .width = 1500,
         .height = 300, .transparent = true},
        {.name = "Tick", .kind = Kind::Timer},
        {.name = "Stop", .kind = Kind::Timer},
    };
}

// Without a control box the caption is empty too. TitleBarOnlyWithAControlBoxOrCaption expects
// this to drop both the title bar and the system menu.
tk::FormSpec test_window(bool control_box = true) {
    return {.caption = control_box ? "Backend test" : "", .left = 1500, .top = 1500, .width = 4500, .height = 3000,
            .border = tk::BorderStyle::FixedSingle, .control_box = control_box, .font = kArial, .app_title = "test"};
}

// The backend hands out handles as void*; this casts them back to HWND.
HWND hwnd(void* handle) { return static_cast<HWND>(handle); }

class Win32BackendTest : public ::testing::Test {
protected:
    // Builds a fresh form on every call. Its Stop timer ends the run once `done` returns true or
    // the deadline passes, so a loop whose condition never holds still returns.
    void make(std::vector<ControlSpec> controls = test_controls(), tk::FormSpec window = test_window()) {
        form = std::make_unique<tk::Form>(drive.runtime(), backend, std::move(window), std::move(controls));
        form->on("Stop", tk::Event::Timer, [this] {
            // `done` may be empty between make and run, which is why it is checked before it is
            // called.
            if ((done && done()) || std::chrono::steady_clock::now() > deadline) form->end();
        });
    }

    // Load, show, then the window's own loop until `until` holds (checked
    // every few ms between messages) or two seconds pass.
    void run(std::function<bool()> until) {
        // `done` and `deadline` are set before anything starts, because the Stop handler reads
        // them on every tick.
        done = std::move(until);
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The order matters. load runs the model's on_load handlers, the form is marked shown, and
        // the backend shows it. Stop is armed only after that, so `until` is only checked against
        // a shown window.
        form->load();
        form->mark_shown();
        backend.show(*form);
        form->control("Stop").set_interval(10);
        // Blocks in the window's message loop until the form ends.
        backend.run(*form);
    }

    HWND window() const { return hwnd(backend.window_handle()); }
    HWND handle(const char* name) const { return hwnd(backend.control_handle(form->control(name))); }

    // Real input, as the platform queues it: to a control's window.
    void post_click(const char* name) {
        // Client coordinates (5, 5) fall inside the control. The messages are posted, not sent, so
        // they arrive through the message loop the way real input does.
        PostMessageA(handle(name), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(handle(name), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    static void post_key(HWND to, UINT key) {
        // The keystroke lParam holds repeat count 1 and the scan code in bits 16-23. The key-up
        // also sets bits 30 and 31, meaning the key was down before and is now being released.
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
        PostMessageA(to, WM_KEYDOWN, key, 1 | scan);
        PostMessageA(to, WM_KEYUP, key, 1 | scan | (3u << 30));
    }

    // Members are destroyed in reverse order, so `form` goes before `backend` and `drive`, which
    // it was built from.
    testsupport::TempDrive drive;
    tk::Win32Backend backend;
    std::unique_ptr<tk::Form> form;
    std::function<bool()> done;
    std::chrono::steady_clock::time_point deadline;
};

// ------------------------------------------------------------ presenting the model

TEST_F(Win32BackendTest, PlacesTheClientAreaAndControlsFromTwips) {
    make();
    // The expected rectangles come from Scale, so the test checks that the backend converts twips
    // with that same scale.
    const tk::win32::Scale scale;
    RECT client{}, button{}, list{};
    // The condition reads everything on its first check and returns true, so the loop ends at
    // once.
    run([&] {
        GetClientRect(window(), &client);
        GetWindowRect(handle("Command1"), &button);
        // Converts the button's screen rectangle into the window's client coordinates. Passing the
        // RECT as two POINTs maps both corners.
        MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&button), 2);
        GetWindowRect(handle("List1"), &list);
        MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&list), 2);
        return true;
    });
    // The client rectangle starts at 0,0, so right and bottom are its pixel width and height: the
    // form's 4500 by 3000 twips.
    EXPECT_EQ(client.right, scale.pixels(4500));
    EXPECT_EQ(client.bottom, scale.pixels(3000));
    const std::pair<RECT, RECT> cases[] = {
        {button, scale.rect(150, 150, 1500, 450)},
        {list, scale.rect(1800, 150, 2400, 1500)},
    };
    for (const auto& [shown, wanted] : cases) {
        EXPECT_EQ(shown.left, wanted.left);
        EXPECT_EQ(shown.top, wanted.top);
        EXPECT_EQ(shown.right, wanted.right);
        EXPECT_EQ(shown.bottom, wanted.bottom);
    }
}

TEST_F(Win32BackendTest, TitleBarOnlyWithAControlBoxOrCaption) {
    for (bool control_box : {true, false}) {
        make(test_controls(), test_window(control_box));
        LONG style = 0;
        // A 64-byte buffer is shrunk to the length GetWindowTextA reports, so the comparison sees
        // no trailing nulls.
        std::string title(64, '\0');
        run([&] {
            style = GetWindowLongA(window(), GWL_STYLE);
            title.resize(static_cast<std::size_t>(GetWindowTextA(window(), title.data(), 64)));
            return true;
        });
        // WS_CAPTION combines WS_BORDER and WS_DLGFRAME, so both bits must be set for a title bar.
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, control_box);
        EXPECT_EQ((style & WS_SYSMENU) != 0, control_box);
        EXPECT_EQ(title, control_box ? "Backend test" : "");
    }
}

struct ControlStateCase {
    const char* name;
    std::string caption;
    bool enabled;
    bool visible;
};

TEST_F(Win32BackendTest, ShowsCaptionsEnabledAndVisibleAsTheModelChangesThem) {
    make();
    // These changes are made in on_load, before the window is shown, and must still reach the
    // platform's controls.
    form->on_load([this] {
        form->control("Command1").set_caption("Changed");
        form->control("Command2").set_enabled(true);
        form->control("Text1").set_visible(false);
    });
    // Command3 and Text1 stay enabled but are not visible. Command2's enabling in on_load
    // overrides its spec.
    const ControlStateCase cases[] = {
        {"Command1", "Changed", true, true},
        {"Command2", "Off", true, true},
        {"Command3", "Hidden", true, false},
        {"Text1", "text", true, false},
    };
    std::vector<ControlStateCase> shown;
    run([&] {
        for (const auto& c : cases) {
            char text[64] = {};
            GetWindowTextA(handle(c.name), text, sizeof text);
            // Visibility is read from the control's own WS_VISIBLE bit instead of IsWindowVisible,
            // which would also depend on its parent.
            shown.push_back({c.name, text, IsWindowEnabled(handle(c.name)) != 0,
                             (GetWindowLongA(handle(c.name), GWL_STYLE) & WS_VISIBLE) != 0});
        }
        return true;
    });
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].caption, cases[i].caption) << cases[i].name;
        EXPECT_EQ(shown[i].enabled, cases[i].enabled) << cases[i].name;
        EXPECT_EQ(shown[i].visible, cases[i].visible) << cases[i].name;
    }
}

// Each row's string is sized from LB_GETTEXTLEN before LB_GETTEXT fills it in.
std::vector<std::string> list_rows(HWND list) {
    std::vector<std::string> rows;
    const auto count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string row(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
        rows.push_back(row);
    }
    return rows;
}

TEST_F(Win32BackendTest, ListBoxShowsTheModelsSortedRowsAddedBeforeAndAfterShowing) {
    make();
    // These three rows are added before showing. The sorted list then holds Apple, fig and pear.
    form->on_load([this] {
        for (const char* row : {"pear", "Apple", "fig"}) form->control("List1").add_item(row);
    });
    std::vector<std::string> rows;
    // -2 is neither a row nor LB_ERR (-1), so a value that was never read can't pass by accident.
    int highlighted = -2;
    run([&] {
        auto& list = form->control("List1");
        // banana is added after showing. set_list then replaces row 0, Apple, with Apricot, giving
        // Apricot, banana, fig, pear. Index 1 is banana.
        list.add_item("banana");
        list.set_list(0, "Apricot");
        list.set_list_index(1);
        rows = list_rows(handle("List1"));
        highlighted = static_cast<int>(SendMessageA(handle("List1"), LB_GETCURSEL, 0, 0));
        return true;
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"Apricot", "banana", "fig", "pear"}));
    EXPECT_EQ(highlighted, 1);
}

// The rightmost dark pixel of a list's first row, as painted.
int rightmost_ink(HWND list) {
    RECT row{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    HDC dc = GetDC(list);
    int rightmost = -1;
    // Inside the focus rectangle's dots.
    for (int y = row.top + 1; y < row.bottom - 1; ++y)
        for (int x = row.left + 1; x < row.right - 1; ++x)
            if (const COLORREF c = GetPixel(dc, x, y); c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 300)
                rightmost = std::max(rightmost, x);
    ReleaseDC(list, dc);
    return rightmost;
}

TEST_F(Win32BackendTest, ListBoxRowsExpandTabsAtTheModelsStops) {
    // The first run uses the list's default stops; the second sets a single stop.
    const std::vector<int> cases[] = {{}, {64}};
    std::vector<int> ink;
    for (const auto& stops : cases) {
        make();
        form->on_load([&] {
            auto& list = form->control("List1");
            list.add_item("a\tb");
            // The toolkit's own SendMessageA takes a stop count and a pointer to the stops; an
            // empty vector gives a count of 0.
            tk::SendMessageA(list, tk::kLbSetTabStops, stops.size(), stops.data());
        });
        int rounds = 0;
        run([&] {
            // Skips five checks, about 50 ms at Stop's 10 ms interval, before sampling pixels.
            if (rounds++ < 5) return false;  // painted by now
            ink.push_back(rightmost_ink(handle("List1")));
            return true;
        });
    }
    ASSERT_EQ(ink.size(), 2u);
    // Some ink must be found in the first row at all. Otherwise -1 from an unpainted row would
    // make the comparison below meaningless.
    EXPECT_GT(ink[0], 0);
    // 64 dialog units lie well beyond the default stop (32).
    EXPECT_GT(ink[1], ink[0] + 20);
}

// ------------------------------------------------------------ input reaches the handlers

TEST_F(Win32BackendTest, AClickOnAButtonRaisesItsClickAndTakesTheFocus) {
    make();
    int clicks = 0;
    // Both buttons share one counter, so a click reaching the disabled Command2 would show up as a
    // second click.
    form->on("Command1", tk::Event::Click, [&] { ++clicks; });
    form->on("Command2", tk::Event::Click, [&] { ++clicks; });
    bool posted = false;
    run([&] {
        // Posts the clicks once, on the first check, then waits until a click is seen and the
        // model's focus has moved.
        if (!posted) {
            post_click("Command1");
            post_click("Command2");  // disabled: nothing
            posted = true;
            return false;
        }
        return clicks > 0 && form->focus() == &form->control("Command1");
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->focus(), &form->control("Command1"));
}

struct KeyCase {
    const char* what;
    UINT message;  // WM_KEYDOWN, or WM_SYSKEYDOWN for Alt+key
    UINT key;
    int clicks;
};

TEST_F(Win32BackendTest, EnterSpaceAndTheAccessKeyClickTheButtonOnce) {
    const KeyCase cases[] = {
        {"Enter", WM_KEYDOWN, VK_RETURN, 1},
        {"Space", WM_KEYDOWN, VK_SPACE, 1},  // not a second time from the button itself
        {"a letter", WM_KEYDOWN, 'A', 0},
        {"Alt+G", WM_SYSKEYDOWN, 'G', 1},  // "&Go", from the list that has the focus
        {"Alt+O", WM_SYSKEYDOWN, 'O', 0},  // "Off" has no access key
    };
    for (const auto& c : cases) {
        make();
        int clicks = 0;
        form->on("Command1", tk::Event::Click, [&] { ++clicks; });
        form->on("Command2", tk::Event::Click, [&] { ++clicks; });
        form->on_load([&] {
            // Command2 is enabled so that a key reaching it would count too. Plain-key cases start
            // on Command1; Alt cases keep the first focus, List1 (tab index 1).
            form->control("Command2").set_enabled(true);
            if (c.message == WM_KEYDOWN) form->set_focus("Command1");
        });
        int rounds = 0;
        run([&] {
            if (rounds == 0) {
                if (c.message == WM_KEYDOWN) {
                    post_key(GetFocus(), c.key);
                } else {
                    // In the Alt keystroke lParam, bit 29 is the context code that says Alt is
                    // down. Repeat count 1 and the scan code are included as well.
                    const LPARAM alt = 1 | (1 << 29) | (static_cast<LPARAM>(MapVirtualKeyA(c.key, MAPVK_VK_TO_VSC)) << 16);
                    PostMessageA(GetFocus(), WM_SYSKEYDOWN, c.key, alt);
                    PostMessageA(GetFocus(), WM_SYSKEYUP, c.key, alt | (3u << 30));
                }
            }
            // Runs 21 checks, about 210 ms at 10 ms per tick, after the keys are posted.
            return ++rounds > 20;  // time for a second, wrong click to arrive
        });
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(Win32BackendTest, TabMovesTheFocusByTabIndexAndShiftTabBack) {
    make();
    std::vector<const tk::Control*> model;
    std::vector<bool> window_focused;  // the platform's focus on the model's control
    int step = 0;
    run([&] {
        model.push_back(form->focus());
        window_focused.push_back(GetFocus() == hwnd(backend.control_handle(*form->focus())));
        // Five samples are taken: the first focus, then one after each of four keystrokes.
        if (step == 4) return true;
        post_key(GetFocus(), VK_TAB);
        // The fourth Tab is posted here but handled later. Setting Shift now makes the loop read
        // it as Shift+Tab, which takes the focus from List1 back to Text1.
        if (step++ == 3) {
            // Shift+Tab: the key state the loop reads.
            BYTE keys[256] = {};
            GetKeyboardState(keys);
            keys[VK_SHIFT] = 0x80;
            SetKeyboardState(keys);
        }
        return false;
    });
    // List1 (tab index 1) first, then Command1 (2); Command2 is disabled and
    // Command3 hidden, so Text1 (5); then round to List1, and back.
    const char* order[] = {"List1", "Command1", "Text1", "List1", "Text1"};
    ASSERT_EQ(model.size(), std::size(order));
    for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(model[i], &form->control(order[i])) << i;
        EXPECT_TRUE(window_focused[i]) << i;
    }
}

struct NavCase {
    std::vector<UINT> keys;
    int index;
};

TEST_F(Win32BackendTest, ArrowsHomeAndEndMoveTheListsHighlight) {
    // There are five rows, a to e, and no highlight at first. So the first Down lands on row 0,
    // Down Down Up ends on 0, and End reaches row 4.
    const NavCase cases[] = {
        {{VK_DOWN}, 0},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 2},
        {{VK_DOWN, VK_DOWN, VK_UP}, 0},
        {{VK_END}, 4},
        {{VK_END, VK_HOME}, 0},
    };
    for (const auto& c : cases) {
        make();
        form->on_load([this] {
            for (const char* row : {"a", "b", "c", "d", "e"}) form->control("List1").add_item(row);
            form->set_focus("List1");
        });
        int shown = -2;
        int rounds = 0;
        run([&] {
            if (rounds == 0)
                for (UINT key : c.keys) post_key(handle("List1"), key);
            shown = static_cast<int>(SendMessageA(handle("List1"), LB_GETCURSEL, 0, 0));
            return ++rounds > 10;
        });
        // The model's index and the platform's selection must agree.
        EXPECT_EQ(form->control("List1").list_index(), c.index);
        EXPECT_EQ(shown, c.index);
    }
}

// ------------------------------------------------------------ message boxes and timers

// The open message box of this thread.
HWND open_box() {
    // #32770 is the window class of the standard dialog that message boxes use. Only a visible one
    // counts.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) -> BOOL {
            char name[16] = {};
            GetClassNameA(w, name, sizeof name);
            if (std::string(name) == "#32770" && IsWindowVisible(w)) {
                *reinterpret_cast<HWND*>(out) = w;
                // Returning FALSE stops the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

struct BoxCase {
    tk::Buttons buttons;
    tk::Answer on_enter;
};

TEST_F(Win32BackendTest, TimersTickWhileAMessageBoxIsOpenAndEnterAnswersItsDefault) {
    // Enter answers the default button. For the Yes/No box the test expects No, so No must be that
    // box's default.
    const BoxCase cases[] = {{tk::Buttons::Ok, tk::Answer::Ok}, {tk::Buttons::YesNo, tk::Answer::No}};
    for (const auto& c : cases) {
        make();
        int ticks = 0;
        std::string title;
        std::optional<tk::Answer> answer;
        form->on("Tick", tk::Event::Timer, [&] {
            ++ticks;
            HWND box = open_box();
            // Answers only from the fifth tick on. At least five ticks must therefore fire while
            // msgbox blocks, which shows that timers run under the box.
            if (box == nullptr || ticks < 5) return;
            char text[64] = {};
            GetWindowTextA(box, text, sizeof text);
            title = text;
            // The box's default button has the focus: Enter answers it.
            post_key(GetFocus(), VK_RETURN);
        });
        form->on("Command1", tk::Event::Click, [&] {
            // Tick is started only inside the click, so every tick it counts happens around or
            // during msgbox.
            form->control("Tick").set_interval(20);
            answer = form->msgbox("First line\r\nSecond\nThird", c.buttons, "Exact Title");
        });
        bool pressed = false;
        run([&] {
            if (!pressed) {
                pressed = true;
                post_click("Command1");
            }
            // answer is set only when msgbox returns, so this ends the loop right after the box is
            // answered.
            return answer.has_value();
        });
        EXPECT_GE(ticks, 5);
        EXPECT_EQ(title, "Exact Title");
        EXPECT_EQ(answer, c.on_enter);
    }
}

TEST_F(Win32BackendTest, TheProgramsEndClosesAnOpenMessageBox) {
    make();
    std::optional<tk::Answer> answer;
    std::chrono::steady_clock::time_point ended_at;
    // Ends the program from a timer tick as soon as the box is open.
    form->on("Tick", tk::Event::Timer, [&] {
        if (open_box() == nullptr) return;
        ended_at = std::chrono::steady_clock::now();
        form->end();
    });
    form->on_load([&] {
        form->control("Tick").set_interval(30);
        // msgbox is opened inside on_load, so load() itself blocks until the end unwinds it. No
        // run() call is needed.
        answer = form->msgbox("Waiting", tk::Buttons::YesNo);
    });
    form->load();
    EXPECT_TRUE(form->ended());
    EXPECT_EQ(answer, std::nullopt);  // unwound by the end, never answered
    // Without a window manager Wine waits up to 2 s for the hidden box's
    // window to be withdrawn; a box left open would wait for the user.
    EXPECT_LT(std::chrono::steady_clock::now() - ended_at, std::chrono::seconds(4));
    // No message box may remain once the program has ended.
    EXPECT_EQ(open_box(), nullptr);
}

TEST_F(Win32BackendTest, AnUntrappedErrorShowsThePlatformsBoxTitledWithTheAppTitleThenEnds) {
    make();
    form->on("Command1", tk::Event::Click, [] { rt::raise(rt::kInvalidCall); });
    std::string title, text;
    // Timers stop under the error box: another thread answers it.
    std::thread answerer([&] {
        for (int i = 0; i < 2000; ++i) {
            Sleep(10);
            HWND box = nullptr;
            EnumWindows(
                [](HWND w, LPARAM out) -> BOOL {
                    char name[16] = {};
                    DWORD process = 0;
                    GetWindowThreadProcessId(w, &process);
                    GetClassNameA(w, name, sizeof name);
                    if (process != GetCurrentProcessId() || std::string(name) != "#32770" || !IsWindowVisible(w))
                        return TRUE;
                    *reinterpret_cast<HWND*>(out) = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&box));
            if (box == nullptr) continue;
            char buffer[256] = {};
            GetWindowTextA(box, buffer, sizeof buffer);
            title = buffer;
            // Joins the text of every child window into one string, so the message is found
            // whichever child holds it.
            EnumChildWindows(
                box,
                [](HWND child, LPARAM out) -> BOOL {
                    char line[256] = {};
                    GetWindowTextA(child, line, sizeof line);
                    *reinterpret_cast<std::string*>(out) += line;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&text));
            // Posting IDOK dismisses the box the same way pressing OK does.
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return;
        }
    });
    bool pressed = false;
    run([&] {
        // The condition never returns true, so the run ends only through the error's end or the
        // two-second deadline.
        if (!pressed) post_click("Command1");
        pressed = true;
        return false;
    });
    // Joined only after run returns. The thread itself returns after answering one box or after
    // giving up.
    answerer.join();
    EXPECT_TRUE(form->ended());
    EXPECT_EQ(title, "test");
    // The raised kInvalidCall must appear as run-time error 5 in the box's text.
    EXPECT_NE(text.find("Run-time error '5':"), std::string::npos) << text;
}

TEST_F(Win32BackendTest, TheHourglassIsThePointerOverTheWindowAndItsControls) {
    make();
    HCURSOR over_window = nullptr, over_list = nullptr, after = nullptr;
    run([&] {
        form->set_mouse_pointer(tk::Pointer::Hourglass);
        // WM_SETCURSOR is sent directly with HTCLIENT and a mouse move, as the system does when
        // the pointer moves over the client area. The handler sets the cursor, which GetCursor
        // then reads back.
        SendMessageA(window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        over_window = GetCursor();
        // Sent to the list's own window, which must also show the hourglass rather than its own
        // cursor.
        SendMessageA(handle("List1"), WM_SETCURSOR, reinterpret_cast<WPARAM>(handle("List1")),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        over_list = GetCursor();
        form->set_mouse_pointer(tk::Pointer::Default);
        SendMessageA(window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        after = GetCursor();
        return true;
    });
    // System cursors loaded with a null instance are shared, so this handle equals the one the
    // backend set.
    const HCURSOR hourglass = LoadCursorA(nullptr, IDC_WAIT);
    EXPECT_EQ(over_window, hourglass);
    EXPECT_EQ(over_list, hourglass);
    EXPECT_NE(after, hourglass);
}

// ------------------------------------------------------------ drive, folder and file lists

std::vector<ControlSpec> file_controls() {
    // File1 should list only files matching *.hwm.
    return {
        {.name = "Drive1", .kind = Kind::DriveList, .left = 150, .top = 150, .width = 2400, .height = 315,
         .tab_index = 0},
        {.name = "Dir1", .kind = Kind::FolderList, .left = 150, .top = 600, .width = 2400, .height = 1500,
         .tab_index = 1},
        {.name = "File1", .kind = Kind::FileList, .left = 2700, .top = 600, .width = 1600, .height = 1500,
         .tab_index = 2, .pattern = "*.hwm"},
        {.name = "Stop", .kind = Kind::Timer},
    };
}

class FileListsTest : public Win32BackendTest {
protected:
    void SetUp() override {
        // Each fixture file tests one thing. A.HWM checks case-insensitive matching, x.hwmx a
        // longer extension, notes.txt another extension, and secret.hwm a hidden file. in.hwm sits
        // in sub2.
        for (const char* file : {"c:\\data\\b.hwm", "c:\\data\\A.HWM", "c:\\data\\x.hwmx", "c:\\data\\notes.txt",
                                 "c:\\data\\secret.hwm", "c:\\data\\sub2\\in.hwm"})
            drive.write(file, "x");
        for (const char* folder : {"c:\\data\\sub1", "c:\\data\\.cache"}) drive.make_folder(folder);
        // The hidden attribute is set on the native paths, so the lists must leave out secret.hwm
        // and .cache.
        SetFileAttributesA(drive.native("c:\\data\\secret.hwm").c_str(), FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesA(drive.native("c:\\data\\.cache").c_str(), FILE_ATTRIBUTE_HIDDEN);
        make(file_controls(), test_window());
        // A change in Dir1 sets File1's path, so opening a folder refreshes the file list.
        form->on("Dir1", tk::Event::Change, [this] { form->control("File1").set_path(form->control("Dir1").path()); });
        form->on_load([this] { form->control("Dir1").set_path("c:\\data"); });
    }
};

TEST_F(FileListsTest, ShowTheListingsWithoutHiddenEntriesAndByPattern) {
    std::vector<std::string> folders, files;
    int drives = 0;
    run([&] {
        folders = list_rows(handle("Dir1"));
        files = list_rows(handle("File1"));
        drives = static_cast<int>(SendMessageA(handle("Drive1"), CB_GETCOUNT, 0, 0));
        return true;
    });
    // The folder list shows the drive root, the current folder, then its visible subfolders. The
    // hidden .cache is left out.
    EXPECT_EQ(folders, (std::vector<std::string>{"c:\\", "data", "sub1", "sub2"}));
    EXPECT_EQ(files, (std::vector<std::string>{"A.HWM", "b.hwm"}));
    EXPECT_GE(drives, 1);
}

struct OpenCase {
    const char* how;
    std::function<void(HWND list, int row)> open;
    std::string opened;
};

TEST_F(FileListsTest, ADoubleClickOrEnterOpensAFolder) {
    // The rows above the subfolders: "c:\" and "data"; sub2 is row 3.
    auto double_click = [](HWND list, int row) {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
        // The click point is 20 pixels in from the row's left edge, at its vertical middle.
        const LPARAM at = MAKELPARAM(r.left + 20, (r.top + r.bottom) / 2);
        // Down, up, double-click, up: the message sequence the system posts for a real double
        // click.
        PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(list, WM_LBUTTONUP, 0, at);
        PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageA(list, WM_LBUTTONUP, 0, at);
    };
    auto highlight_and_enter = [this](HWND list, int row) {
        // Model index 0 is the first subfolder, so Down then moves the highlight to sub2 before
        // Enter opens it.
        form->control("Dir1").set_list_index(row - 3);  // sub1
        form->set_focus("Dir1");
        post_key(list, VK_DOWN);
        post_key(list, VK_RETURN);
    };
    const OpenCase cases[] = {
        {"double click", double_click, "c:\\data\\sub2"},
        {"Enter", highlight_and_enter, "c:\\data\\sub2"},
    };
    for (const auto& c : cases) {
        // Each case calls SetUp again to get fresh files and a fresh form starting in c:\data. For
        // the first case this repeats the fixture's own call.
        SetUp();
        std::vector<std::string> files;
        int rounds = 0;
        run([&] {
            if (rounds++ == 0) c.open(handle("Dir1"), 3);
            files = list_rows(handle("File1"));
            // Stops as soon as Dir1's path becomes the opened folder. files is read on every
            // check, so it holds the listing at that moment.
            return form->control("Dir1").path() == c.opened;
        });
        EXPECT_EQ(form->control("Dir1").path(), c.opened) << c.how;
        // sub2 holds only in.hwm, so File1 must list exactly that.
        EXPECT_EQ(files, std::vector<std::string>{"in.hwm"}) << c.how;
    }
}

}  // namespace
