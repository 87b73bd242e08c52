// The FLTK backend as a user meets it, in a window of every kind of control
// the user clicks: the focus follows clicks, keys act on the control clicked
// last, lists move their highlight, drive lists step and open, message
// boxes answer Esc as the platform's do.
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "e2e_test.h"
#include "x_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kTitle = "Toolkit window";
// Twelve timer ticks, so a change reaches the log before the test reads it.
constexpr auto kSettle = 600ms;  // the window writes its state every 50 ms

// Where to click, in pixels of the client area (see stubs/toolkit_window.cpp).
constexpr x::Point kCommand1 = x::centre_of_twips(150, 150, 1500, 450);
constexpr x::Point kCommand2 = x::centre_of_twips(150, 3750, 1500, 450);
// Row 0 of List1: x is 30 pixels in, and y = 750/15 + 8 = 58, eight pixels below the list's top
// edge.
constexpr x::Point kList1Row0 = {30, 750 / 15 + 8};
constexpr x::Point kFile1Row0 = {2700 / 15 + 20, 750 / 15 + 8};
// Folder rows are 16 pixels: c:\, c:\work, then the subfolders a and b.
constexpr x::Point kDir1RowA = {60, 2100 / 15 + 2 + 2 * 16 + 8};
constexpr x::Point kDrive1 = x::centre_of_twips(2700, 2100, 2400, 315);
constexpr x::Point kText1 = x::centre_of_twips(2700, 2600, 2400, 450);

class ToolkitWindowTest : public E2eTest {
protected:
    // Under c: the working folder holds subfolders a and b and one file that matches File1's *.hwm
    // pattern. d and e are empty folders behind drives d: and e:.
    void SetUp() override {
        E2eTest::SetUp();
        if (HasFatalFailure()) return;
        drive_.make_folder("work/a");
        drive_.make_folder("work/b");
        drive_.write("work/x.hwm", "x");
        drive_.make_folder("d");
        drive_.make_folder("e");
    }

    void start_window() {
        // HWM_DRIVES maps c: to the temporary root and d: and e: to its folders d and e. The
        // working folder is c:\work, so Dir1 lists c:\, c:\work, a and b.
        start({kToolkitWindow,
               {log_},
               {{"HOME", drive_.make_folder("home")},
                {"HWM_DRIVES", "c=" + drive_.root() + ";d=" + drive_.path("d") + ";e=" + drive_.path("e")}},
               drive_.path("work")});
        window_ = x::wait_for_window(kTitle);
        ASSERT_FALSE(window_.empty()) << "the window did not appear";
        // The first timer tick writes every state line, so "focus Command1" shows that the window
        // is logging and that the focus starts on tab index 0.
        ASSERT_TRUE(wait_for_line("focus Command1")) << log();
    }

    std::string log() const { return read_file(log_); }
    std::vector<std::string> lines_since(std::size_t mark) const {
        std::vector<std::string> out;
        // `mark` is a byte offset taken from log().size(); min keeps substr from throwing if
        // `mark` lies past the current end.
        std::istringstream in(log().substr(std::min(mark, log().size())));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // What the user's actions did since `mark`: clicks, Change events, answers.
    std::vector<std::string> actions_since(std::size_t mark) const {
        std::vector<std::string> out;
        for (const auto& line : lines_since(mark))
            if (line.rfind("focus ", 0) != 0 && line.rfind("index ", 0) != 0) out.push_back(line);
        return out;
    }
    // Polls for up to 5 s until `line` appears whole among the lines written after byte `mark`.
    bool wait_for_line(const std::string& line, std::size_t mark = 0) const {
        return wait_until(
            [&] {
                const auto lines = lines_since(mark);
                return std::find(lines.begin(), lines.end(), line) != lines.end();
            },
            5s);
    }
    // The last line about `what` ("index List1", "focus").
    std::string last(const std::string& what) const {
        std::string found;
        for (const auto& line : lines_since(0))
            if (line.rfind(what + " ", 0) == 0) found = line.substr(what.size() + 1);
        return found;
    }
    void click(x::Point at) const { x::click(window_, at.x, at.y); }
    void key(const std::string& name) const { x::press_key(window_, name); }
    // Waits 100 ms after each key so the keys stay apart.
    void keys(std::initializer_list<const char*> names) const {
        for (const char* name : names) {
            key(name);
            std::this_thread::sleep_for(100ms);
        }
    }

    TempFolder drive_;  // drive c:
    // Declared after drive_ so that drive_ exists when this path is built from it.
    std::string log_ = drive_.path("events.txt");
    x::WindowId window_;
};

// ------------------------------------------------------ focus follows clicks

struct ClickCase {
    std::string target;
    x::Point at;
    bool opens_a_list;                    // a drive list: Esc closes what the click opened
    // The action lines expected after Enter and after Space, and the control that Tab moves the
    // focus to, the next tab_index.
    std::vector<std::string> after_enter;
    std::vector<std::string> after_space;
    std::string after_tab;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.target; }

class FocusAfterClick : public ToolkitWindowTest,
                        public testing::WithParamInterface<std::tuple<ClickCase, const char*>> {};

TEST_P(FocusAfterClick, KeysActOnTheControlClickedLast) {
    const auto& [target, key_name] = GetParam();
    start_window();
    if (HasFatalFailure()) return;
    // Command1 is clicked and focused first, so the target's click must move the focus away from
    // it.
    click(kCommand1);
    ASSERT_TRUE(wait_for_line("click Command1")) << log();
    click(target.at);
    // A drive list opens when clicked, and Escape after 300 ms closes it so the next key reaches
    // the drive list itself.
    if (target.opens_a_list) {
        std::this_thread::sleep_for(300ms);
        key("Escape");
    }
    ASSERT_TRUE(wait_for_line("focus " + target.target)) << "the click did not move the focus\n" << log();

    // Only lines written after this byte offset count for the key.
    const std::size_t mark = log().size();
    key(key_name);
    std::this_thread::sleep_for(kSettle);
    const std::string pressed = key_name;
    // Tab must move the focus to the next control and log no action. Enter and Space must log
    // exactly the case's actions, e.g. Enter on Dir1 opens row a.
    if (pressed == "Tab") {
        EXPECT_EQ(last("focus"), target.after_tab) << log();
        EXPECT_TRUE(actions_since(mark).empty()) << log();
    } else {
        EXPECT_EQ(actions_since(mark), pressed == "Return" ? target.after_enter : target.after_space) << log();
    }
}

std::string click_case_name(const testing::TestParamInfo<std::tuple<ClickCase, const char*>>& info) {
    // Produces names such as "List1Return" or "Dir1space".
    return std::get<0>(info.param).target + std::get<1>(info.param);
}

// Six controls times three keys gives eighteen tests.
INSTANTIATE_TEST_SUITE_P(
    Controls, FocusAfterClick,
    testing::Combine(
        testing::Values(ClickCase{"List1", kList1Row0, false, {}, {}, "File1"},
                        ClickCase{"File1", kFile1Row0, false, {}, {}, "Dir1"},
                        // The folder row is highlighted, not opened: Enter opens it.
                        ClickCase{"Dir1", kDir1RowA, false, {"change Dir1 c:\\work\\a"}, {}, "Drive1"},
                        ClickCase{"Drive1", kDrive1, true, {}, {}, "Text1"},
                        ClickCase{"Text1", kText1, false, {}, {}, "Command2"},
                        ClickCase{"Command2", kCommand2, false, {"click Command2"}, {"click Command2"}, "Command3"}),
        testing::Values("Return", "space", "Tab")),
    click_case_name);

// ------------------------------------------------------------ keys in lists

TEST_F(ToolkitWindowTest, ArrowsHomeEndAndPagesMoveAListsHighlight) {
    start_window();
    if (HasFatalFailure()) return;
    click(kList1Row0);
    ASSERT_TRUE(wait_for_line("index List1 0")) << log();
    std::vector<std::string> seen;
    // From row 0: Down gives 1, Down 2, End 29, Home 0, Page Down some rows on, Page Up back to 0,
    // and Up stays at 0 at the top.
    for (const char* name : {"Down", "Down", "End", "Home", "Next", "Prior", "Up"}) {
        key(name);
        std::this_thread::sleep_for(250ms);
        seen.push_back(last("index List1"));
    }
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], "1");
    EXPECT_EQ(seen[1], "2");
    EXPECT_EQ(seen[2], "29");
    EXPECT_EQ(seen[3], "0");
    const int page = std::stoi(seen[4]);
    EXPECT_GE(page, 3) << "Page Down moves by the rows shown";
    EXPECT_LT(page, 10);
    EXPECT_EQ(seen[5], "0");
    EXPECT_EQ(seen[6], "0");
    // The keys only move the highlight, so no click or Change is logged.
    EXPECT_TRUE(actions_since(0).empty()) << log();
}

TEST_F(ToolkitWindowTest, EnterOpensTheFolderHighlightedWithTheArrows) {
    start_window();
    if (HasFatalFailure()) return;
    click(kDir1RowA);
    // Clicking row a highlights it as index 0; the open folders above it are -1 (c:\work) and -2
    // (c:\).
    ASSERT_TRUE(wait_for_line("index Dir1 0")) << log();
    keys({"Down", "Up", "Up", "Up"});
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(last("index Dir1"), "-2") << log();
    EXPECT_TRUE(actions_since(0).empty()) << "a highlight opened a folder\n" << log();
    key("Return");
    // Only Return opens the highlighted folder, c:\.
    EXPECT_TRUE(wait_for_line("change Dir1 c:\\")) << log();
}

struct DriveKeysCase {
    std::string name;
    std::vector<const char*> keys;
    // The Change lines the keys must log, in order.
    std::vector<std::string> changes;
};

void PrintTo(const DriveKeysCase& c, std::ostream* os) { *os << c.name; }

class DriveListKeys : public ToolkitWindowTest, public testing::WithParamInterface<DriveKeysCase> {};

TEST_P(DriveListKeys, ChooseAtOnceOrOpenTheList) {
    start_window();
    if (HasFatalFailure()) return;
    click(kDrive1);
    // Escape closes the list that the click opened, as in FocusAfterClick.
    std::this_thread::sleep_for(300ms);
    key("Escape");
    ASSERT_TRUE(wait_for_line("focus Drive1")) << log();
    const std::size_t mark = log().size();
    for (const char* name : GetParam().keys) {
        key(name);
        std::this_thread::sleep_for(250ms);
    }
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(actions_since(mark), GetParam().changes) << log();
}

// Down picks d: at once and Up picks c:, and the second Up at the top changes nothing. Once F4 or
// Alt+Down opens the list, the arrows move through c:, d: and e:, and only Return picks.
INSTANTIATE_TEST_SUITE_P(
    Keys, DriveListKeys,
    testing::Values(
        DriveKeysCase{"DownThenUp", {"Down", "Up", "Up"}, {"change Drive1 d:", "change Drive1 c:"}},
        // In the open list the arrows only move through it; Enter chooses.
        DriveKeysCase{"F4OpensTheList", {"F4", "Down", "Down", "Return"}, {"change Drive1 e:"}},
        DriveKeysCase{"AltDownOpensTheList", {"alt+Down", "Down", "Return"}, {"change Drive1 d:"}}),
    [](const testing::TestParamInfo<DriveKeysCase>& info) { return info.param.name; });

// ----------------------------------------------------------- message boxes

TEST_F(ToolkitWindowTest, EscClosesABoxWithOnlyOkButNotAYesNoBox) {
    start_window();
    if (HasFatalFailure()) return;
    // Alt+A presses Command3 through its &Ask caption.
    key("alt+a");
    const x::WindowId ask = x::wait_for_window("Ask");
    ASSERT_FALSE(ask.empty()) << "no Yes/No box";
    x::press_key(ask, "Escape");
    std::this_thread::sleep_for(kSettle);
    // The Yes/No box must still be open after Escape. Return then answers it, and the log must
    // show "answer No".
    EXPECT_FALSE(x::windows_titled("Ask").empty()) << "Esc closed a Yes/No box";
    x::press_key(ask, "Return");
    EXPECT_TRUE(wait_for_line("answer No")) << log();

    key("alt+t");
    const x::WindowId tell = x::wait_for_window("Tell");
    ASSERT_FALSE(tell.empty()) << "no OK box";
    x::press_key(tell, "Escape");
    // Escape closes a box whose only button is OK, and "told" follows once msgbox returns.
    EXPECT_TRUE(x::wait_until_no_window("Tell", 5s)) << "Esc did not close an OK box";
    EXPECT_TRUE(wait_for_line("told")) << log();
}

}  // namespace
}  // namespace e2e
