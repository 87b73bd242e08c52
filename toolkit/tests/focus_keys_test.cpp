// Focus by the tab order, keys to the focused control, key preview and
// access keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "form_harness.h"
#include "testsupport/base/working_folder.h"

namespace {

using tk::Event;
using tk::Kind;

// Table order differs from tab order on purpose.
std::vector<tk::ControlSpec> controls() {
    // Tab indexes: Label1 0, Image1 1, Command1 2, Timer1 3, Command2 4 (disabled), Command3 5
    // (hidden), Text1 6, Command4 7 (far off to the right), List1 8, Command5 9, Command6 10.
    // Command5 marks x as its access key, Command1 o and Label1 n; Command6's "&&" is a literal
    // ampersand.
    return {
        {.name = "Label1", .kind = Kind::Label, .caption = "&Name", .left = 100, .top = 100, .width = 900,
         .height = 255, .tab_index = 0},
        {.name = "Text1", .kind = Kind::TextBox, .left = 100, .top = 400, .width = 2000, .height = 300,
         .tab_index = 6},
        {.name = "Command1", .kind = Kind::Button, .caption = "&OK", .left = 100, .top = 800, .width = 900,
         .height = 375, .tab_index = 2},
        {.name = "Image1", .kind = Kind::Image, .left = 2500, .top = 100, .width = 900, .height = 900,
         .tab_index = 1},
        {.name = "Timer1", .kind = Kind::Timer, .tab_index = 3},
        {.name = "Command2", .kind = Kind::Button, .caption = "Off", .left = 1100, .top = 800, .width = 900,
         .height = 375, .tab_index = 4, .enabled = false},
        {.name = "Command3", .kind = Kind::Button, .caption = "Hidden", .left = 2100, .top = 800, .width = 900,
         .height = 375, .tab_index = 5, .visible = false},
        // Never seen, yet it takes the focus.
        {.name = "Command4", .kind = Kind::Button, .caption = "Unseen", .left = 9000, .top = 800, .width = 900,
         .height = 375, .tab_index = 7},
        {.name = "List1", .kind = Kind::ListBox, .left = 100, .top = 1300, .width = 2000, .height = 1000,
         .tab_index = 8},
        {.name = "Command5", .kind = Kind::Button, .caption = "E&xit", .left = 3100, .top = 2800, .width = 900,
         .height = 375, .tab_index = 9},
        {.name = "Command6", .kind = Kind::Button, .caption = "Save && Go", .left = 3100, .top = 3200,
         .width = 900, .height = 375, .tab_index = 10},
    };
}

// The focused control's name, or "(none)" when nothing has the focus.
std::string focused(const tk::Form& form) { return form.focus() ? form.focus()->name() : "(none)"; }

// key_preview lets the KeyPreview fixture reuse this one. Each of the six buttons logs its name
// when clicked.
class FocusAndKeys : public ::testing::Test {
protected:
    explicit FocusAndKeys(bool key_preview = false) {
        tk::FormSpec spec = tktest::plain_form_spec();
        spec.key_preview = key_preview;
        form = &h.make(controls(), spec);
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"})
            form->on(name, Event::Click, [this, name] { clicks.push_back(name); });
    }
    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> clicks;
};

// A label, an image and a timer never take the focus, and the disabled and hidden buttons are left
// out. Command4 stays in even though it lies outside the client area.
TEST_F(FocusAndKeys, TabOrderSkipsWhatCannotTakeTheFocus) {
    std::vector<std::string> order;
    for (auto* c : form->tab_order()) order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Command1", "Text1", "Command4", "List1", "Command5", "Command6"}));
    EXPECT_FALSE((*form)["Command4"].inside_client_area());
}

// Label1 and Image1 cannot take the focus, so Command1 (index 2) gets it first. Six tabs visit the
// other five and wrap to Command1; Shift+Tab from Command1 wraps back to Command6.
TEST_F(FocusAndKeys, ShowFocusesTheLowestTabIndexAndTabWraps) {
    tk::run(*form);
    EXPECT_EQ(focused(*form), "Command1");
    std::vector<std::string> forward;
    for (int i = 0; i < 6; ++i) {
        h.backend.tab();
        forward.push_back(focused(*form));
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"Text1", "Command4", "List1", "Command5", "Command6", "Command1"}));
    h.backend.tab(true);
    EXPECT_EQ(focused(*form), "Command6");
    h.backend.tab(true);
    EXPECT_EQ(focused(*form), "Command5");
}

// Once able to take the focus, Command2 (4) and Command3 (5) fall between Command1 (2) and Text1
// (6).
TEST_F(FocusAndKeys, EnablingAndShowingBringControlsIntoTheTabOrder) {
    tk::run(*form);
    (*form)["Command2"].set_enabled(true);
    (*form)["Command3"].set_visible(true);
    h.backend.tab();
    EXPECT_EQ(focused(*form), "Command2");
    h.backend.tab();
    EXPECT_EQ(focused(*form), "Command3");
}

// The focus passes to the next control in tab order: from Command1 to Text1, then from Text1 to
// Command4.
TEST_F(FocusAndKeys, DisablingTheFocusedControlMovesTheFocusOn) {
    tk::run(*form);
    (*form)["Command1"].set_enabled(false);
    EXPECT_EQ(focused(*form), "Text1");
    (*form)["Text1"].set_visible(false);
    EXPECT_EQ(focused(*form), "Command4");
}

// A key code and whether it presses the focused button.
struct KeyCase {
    int key;
    bool presses;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << "key " << c.key; }

// The same fixture, run once for each KeyCase.
class KeyOnFocusedButton : public FocusAndKeys, public ::testing::WithParamInterface<KeyCase> {};

// Command4 is off to the side, yet it takes the focus and reacts to keys.
TEST_P(KeyOnFocusedButton, EnterAndSpacePressIt) {
    tk::run(*form);
    form->set_focus("Command4");
    h.backend.key(GetParam().key);
    EXPECT_EQ(clicks, GetParam().presses ? std::vector<std::string>{"Command4"} : std::vector<std::string>{});
    EXPECT_FALSE(form->ended());
    EXPECT_TRUE(h.backend.boxes.empty());
}

// Enter (13) and Space (32) press the button; a letter, Esc (27) and Tab (9) do not. None of them
// ends the program or shows a box.
INSTANTIATE_TEST_SUITE_P(Keys, KeyOnFocusedButton,
                         ::testing::Values(KeyCase{13, true}, KeyCase{32, true}, KeyCase{'a', false},
                                           KeyCase{27, false}, KeyCase{9, false}));

// No button acts as a default, so Enter on a text box clicks nothing.
TEST_F(FocusAndKeys, EnterOnAFocusedTextBoxPressesNoButton) {
    tk::run(*form);
    form->set_focus("Text1");
    h.backend.key(13);
    EXPECT_TRUE(clicks.empty());
}

// The handler on "" belongs to the form and runs only with key preview. Text1's handler sees 'q'
// while Text1 has the focus; 'r' goes to Command1, which has no handler.
TEST_F(FocusAndKeys, AFocusedControlsKeyPressHandlerSeesTheKey) {
    std::vector<int> seen;
    form->on_key_press("Text1", [&](int& key) { seen.push_back(key); });
    form->on_key_press("", [&](int&) { seen.push_back(-1); });  // no key preview: never called
    tk::run(*form);
    form->set_focus("Text1");
    h.backend.key('q');
    form->set_focus("Command1");
    h.backend.key('r');
    EXPECT_EQ(seen, std::vector<int>{'q'});
}

// After run() the focus is on Command1. Its handler sets the key to 0, which swallows Enter before
// the button is pressed.
TEST_F(FocusAndKeys, AControlsHandlerMaySwallowEnter) {
    form->on_key_press("Command1", [](int& key) { key = 0; });
    tk::run(*form);
    h.backend.key(13);
    EXPECT_TRUE(clicks.empty());
}

// Esc alone ends nothing; once the focused Command1's handler calls end() for key 27, the next Esc
// ends the program.
TEST_F(FocusAndKeys, EscClosesNothingUnlessAHandlerDoes) {
    tk::run(*form);
    h.backend.key(27);
    EXPECT_FALSE(form->ended());
    form->on_key_press("Command1", [this](int& key) {
        if (key == 27) form->end();
    });
    h.backend.key(27);
    EXPECT_TRUE(form->ended());
}

// The same form with key preview on.
class KeyPreview : public FocusAndKeys {
protected:
    KeyPreview() : FocusAndKeys(true) {}
};

// Trace: the form swallows 'x', so the button never sees it. It turns 'a' into 'b', which the
// button then sees. It swallows Enter, so no click. Space passes through and presses the focused
// Command1.
TEST_F(KeyPreview, TheFormSeesKeysFirstAndMaySwallowThem) {
    std::vector<std::string> seen;
    form->on_key_press("", [&](int& key) {
        seen.push_back("form " + std::string(1, static_cast<char>(key)));
        if (key == 'x' || key == 13) key = 0;
        if (key == 'a') key = 'b';
    });
    form->on_key_press("Command1", [&](int& key) { seen.push_back("button " + std::string(1, static_cast<char>(key))); });
    tk::run(*form);
    h.backend.key('x');
    h.backend.key('a');
    h.backend.key(13);
    EXPECT_EQ(seen, (std::vector<std::string>{"form x", "form a", "button b", "form \r"}));
    EXPECT_TRUE(clicks.empty());
    h.backend.key(32);
    EXPECT_EQ(clicks, std::vector<std::string>{"Command1"});
}

// A letter sent with Alt, and the clicks it should cause.
struct AccessCase {
    char letter;
    std::vector<std::string> clicks;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << "Alt+" << c.letter; }

class AccessKey : public FocusAndKeys, public ::testing::WithParamInterface<AccessCase> {};

// The button whose caption marks the letter is pressed, wherever the focus is.
TEST_P(AccessKey, AltLetterPressesTheButtonItMarks) {
    tk::run(*form);
    h.backend.access_key(GetParam().letter);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// x and X both press Command5, so the match ignores case, and o presses Command1. Letters from
// "Save && Go", the ampersand itself and a space press nothing.
INSTANTIATE_TEST_SUITE_P(
    Letters, AccessKey,
    ::testing::Values(AccessCase{'x', {"Command5"}}, AccessCase{'X', {"Command5"}}, AccessCase{'o', {"Command1"}},
                      // "&&" is a literal ampersand, not an access key.
                      AccessCase{'g', {}}, AccessCase{'&', {}}, AccessCase{' ', {}},
                      // A label's access key presses no button.
                      AccessCase{'n', {}}));

// A disabled button ignores its access key.
TEST_F(FocusAndKeys, ADisabledButtonsAccessKeyDoesNothing) {
    (*form)["Command5"].set_enabled(false);
    h.backend.access_key('x');
    EXPECT_TRUE(clicks.empty());
}

}  // namespace

// ------------------------------------------------ the focus follows the user

namespace {

// A button pressed before, then every kind of control the user can click.
std::vector<tk::ControlSpec> clicked_controls() {
    // Command1 is pressed first, so the focus sits on it before the user clicks another control.
    return {
        {.name = "Command1", .kind = Kind::Button, .caption = "COPY", .left = 100, .top = 100, .width = 900,
         .height = 375, .tab_index = 0},
        {.name = "List1", .kind = Kind::ListBox, .left = 100, .top = 600, .width = 2000, .height = 1000,
         .tab_index = 1},
        {.name = "File1", .kind = Kind::FileList, .left = 2200, .top = 600, .width = 2000, .height = 1000,
         .tab_index = 2, .pattern = "*.hwm"},
        {.name = "Dir1", .kind = Kind::FolderList, .left = 100, .top = 1700, .width = 2000, .height = 1000,
         .tab_index = 3},
        {.name = "Drive1", .kind = Kind::DriveList, .left = 2200, .top = 1700, .width = 2000, .height = 315,
         .tab_index = 4},
        {.name = "Text1", .kind = Kind::TextBox, .left = 2200, .top = 2100, .width = 2000, .height = 300,
         .tab_index = 5},
        {.name = "Command2", .kind = Kind::Button, .caption = "EXIT", .left = 100, .top = 2900, .width = 900,
         .height = 375, .tab_index = 6},
    };
}

// One clicked control and what each following key should cause; empty logs mean the key triggers
// no handler.
struct ClickedTarget {
    std::string name;
    std::function<void(tk::ScriptedBackend&)> click;  // what a click on it tells the model
    std::vector<std::string> after_enter;             // what Enter then does
    std::vector<std::string> after_space;
    std::string after_tab;                            // where Tab then goes
};

void PrintTo(const ClickedTarget& t, std::ostream* os) { *os << t.name; }

// Which key follows the click; its order must match the names in case_name.
enum class AfterKey { Enter, Space, Tab };

// c:\work holds folders a and b and one .hwm file. The form is built while c:\work is the working
// folder, so Dir1's rows are a and b. The load handler fills List1 so that row 1 exists to select.
class FocusFollowsTheUser : public ::testing::TestWithParam<std::tuple<ClickedTarget, AfterKey>> {
protected:
    FocusFollowsTheUser() {
        h.drive.make_folder("c:\\work\\a");
        h.drive.make_folder("c:\\work\\b");
        h.drive.write("c:\\work\\x.hwm", "x");
        testbase::WorkingFolder cwd(h.drive.native("c:\\work"));
        form = &h.make(clicked_controls());
        for (const char* name : {"Command1", "Command2"})
            form->on(name, Event::Click, [this, name] { log.push_back(std::string("click ") + name); });
        for (const char* name : {"Dir1", "Drive1"})
            form->on(name, Event::Change, [this, name] { log.push_back(std::string("change ") + name + " " + (*form)[name].path()); });
        form->on_load([this] {
            (*form)["List1"].add_item("first");
            (*form)["List1"].add_item("second");
        });
    }
    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> log;
};

// The target's name plus the key's name, such as "Dir1Enter"; the array is indexed by the enum's
// value.
std::string case_name(const ::testing::TestParamInfo<std::tuple<ClickedTarget, AfterKey>>& info) {
    static const char* const keys[] = {"Enter", "Space", "Tab"};
    return std::get<0>(info.param).name + keys[static_cast<int>(std::get<1>(info.param))];
}

// After run(), clicking Command1 puts the focus there; the target's action must then move it to
// the target. The log is cleared so only the key's own effect is checked.
TEST_P(FocusFollowsTheUser, KeysActOnTheControlClickedLast) {
    const auto& [target, key] = GetParam();
    tk::run(*form);
    h.backend.click("Command1");
    target.click(h.backend);
    EXPECT_EQ(focused(*form), target.name);
    log.clear();
    switch (key) {
        case AfterKey::Enter: h.backend.key(13); EXPECT_EQ(log, target.after_enter); break;
        case AfterKey::Space: h.backend.key(32); EXPECT_EQ(log, target.after_space); break;
        case AfterKey::Tab: h.backend.tab(); EXPECT_EQ(focused(*form), target.after_tab); break;
    }
    EXPECT_TRUE(h.error_boxes().empty());
}

// Only Command2 reacts to Enter and Space, by clicking. A highlighted Dir1 row opens on Enter,
// raising Change for c:\work\b. The other lists and the text box do nothing with either key. Tab
// goes to the next tab index, and from Command2 it wraps to Command1.
INSTANTIATE_TEST_SUITE_P(
    Controls, FocusFollowsTheUser,
    ::testing::Combine(
        ::testing::Values(
            ClickedTarget{"List1", [](auto& ui) { ui.select("List1", 1); }, {}, {}, "File1"},
            ClickedTarget{"File1", [](auto& ui) { ui.select("File1", 0); }, {}, {}, "Dir1"},
            // A folder row highlighted, not opened: Enter opens it.
            ClickedTarget{"Dir1", [](auto& ui) { ui.select("Dir1", 1); }, {"change Dir1 c:\\work\\b"}, {}, "Drive1"},
            ClickedTarget{"Drive1", [](auto& ui) { ui.choose_drive("Drive1", "c:"); }, {}, {}, "Text1"},
            ClickedTarget{"Text1", [](auto& ui) { ui.press_on("Text1"); }, {}, {}, "Command2"},
            ClickedTarget{"Command2", [](auto& ui) { ui.click("Command2"); }, {"click Command2"}, {"click Command2"},
                          "Command1"}),
        ::testing::Values(AfterKey::Enter, AfterKey::Space, AfterKey::Tab)),
    case_name);

// A press on the image, the label or the disabled button leaves the focus on Text1.
TEST_F(FocusAndKeys, APressOnAControlThatCannotTakeTheFocusLeavesIt) {
    tk::run(*form);
    form->set_focus("Text1");
    for (const char* name : {"Image1", "Label1", "Command2"}) h.backend.press_on(name);
    EXPECT_EQ(focused(*form), "Text1");
}

}  // namespace
