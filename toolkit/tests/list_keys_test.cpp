// Navigation keys on the focused control: lists move their highlight, Enter
// opens a folder list's highlighted folder, drive lists step through the
// drives at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "form_harness.h"
#include "testsupport/base/working_folder.h"

namespace {

using tk::Event;
using tk::Kind;
using tk::NavKey;

// Builds c:\work\sub with two subfolders, one and two, and a form with three kinds of list plus a
// button. It logs every Change event and starts the form, so each test begins with a running form.
class ListKeys : public ::testing::Test {
protected:
    ListKeys() {
        h.drive.make_folder("c:\\work\\sub\\one");
        h.drive.make_folder("c:\\work\\sub\\two");
        // The working folder is held until the constructor returns. Making and running the form
        // therefore both see c:\work\sub, and Dir1 opens there.
        testbase::WorkingFolder cwd(h.drive.native("c:\\work\\sub"));
        form = &h.make({
            {.name = "List1", .kind = Kind::ListBox, .left = 100, .top = 100, .width = 2000, .height = 1000,
             .tab_index = 0},
            {.name = "Dir1", .kind = Kind::FolderList, .left = 100, .top = 1200, .width = 2000, .height = 1000,
             .tab_index = 1},
            {.name = "Drive1", .kind = Kind::DriveList, .left = 100, .top = 2300, .width = 2000, .height = 315,
             .tab_index = 2},
            {.name = "List2", .kind = Kind::ListBox, .left = 2200, .top = 100, .width = 2000, .height = 1000,
             .tab_index = 3},
            {.name = "Command1", .kind = Kind::Button, .caption = "OK", .left = 2200, .top = 1200, .width = 900,
             .height = 375, .tab_index = 4},
        });
        // Each Change is logged as the control's name and its path. Tests can then tell a moved
        // highlight, which logs nothing, from an opened folder or a chosen drive.
        for (const char* name : {"List1", "Dir1", "Drive1"})
            form->on(name, Event::Change, [this, name] { changes.push_back(std::string(name) + " " + (*form)[name].path()); });
        form->on_load([this] {
            for (int i = 0; i < 10; ++i) (*form)["List1"].add_item("row " + std::to_string(i));
        });
        h.backend.rows_shown = 4;  // a page moves three rows
        // Running the form fires the Load handler, so List1 already holds rows 0 to 9 when a test
        // body starts.
        tk::run(*form);
    }
    tk::Control& c(const char* name) { return (*form)[name]; }

    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> changes;
};

// `from` is set as the highlight before the key is sent, and `to` is the highlight expected after
// it.
struct MoveCase {
    int from;  // -1: no row highlighted
    NavKey key;
    int to;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << "from " << c.from << " key " << static_cast<int>(c.key) << " to " << c.to;
}

class ListBoxKeys : public ListKeys, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ListBoxKeys, MoveTheHighlightWithinTheRows) {
    c("List1").set_list_index(GetParam().from);
    h.backend.nav_key(GetParam().key);
    EXPECT_EQ(c("List1").list_index(), GetParam().to);
    // Moving a list box highlight by key raises no Change event.
    EXPECT_TRUE(changes.empty());
}

// With no highlight, Down and Up both land on row 0, and End lands on 9. Moves stop at 0 and at 9.
// With four rows shown a page is three rows: PageDown takes 5 to 8 and 8 to 9 (clamped), and
// PageUp takes 5 to 2 and 1 to 0 (clamped).
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeys,
    ::testing::Values(MoveCase{-1, NavKey::Down, 0}, MoveCase{-1, NavKey::Up, 0}, MoveCase{-1, NavKey::End, 9},
                      MoveCase{0, NavKey::Up, 0}, MoveCase{5, NavKey::Down, 6}, MoveCase{9, NavKey::Down, 9},
                      MoveCase{5, NavKey::PageDown, 8}, MoveCase{8, NavKey::PageDown, 9},
                      MoveCase{5, NavKey::PageUp, 2}, MoveCase{1, NavKey::PageUp, 0}, MoveCase{5, NavKey::Home, 0},
                      MoveCase{5, NavKey::End, 9}));

// List2 has no rows and Command1 has no list. The keys and Enter (code 13) must move nothing, fire
// no Change and show no error box.
TEST_F(ListKeys, KeysOnAnEmptyListOrAButtonDoNothing) {
    for (const char* name : {"List2", "Command1"}) {
        form->set_focus(name);
        for (NavKey key : {NavKey::Down, NavKey::Up, NavKey::End, NavKey::PageDown}) h.backend.nav_key(key);
        h.backend.key(13);
    }
    EXPECT_EQ(c("List2").list_index(), -1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(h.error_boxes().empty());
}

TEST_F(ListKeys, FolderListHighlightClimbsToTheRootAndEnterOpensIt) {
    form->set_focus("Dir1");
    // Rows: c:\, c:\work, c:\work\sub (opened, -1), one (0), two (1).
    h.backend.nav_key(NavKey::Up);
    // Up from the opened folder at -1 climbs to its parent at -2. folder_at gives the path of any
    // row index, negative ones included.
    EXPECT_EQ(c("Dir1").list_index(), -2);
    EXPECT_EQ(c("Dir1").folder_at(-2), "c:\\work");
    // Home goes straight to the root row at -3, and Up there stays put.
    h.backend.nav_key(NavKey::Home);
    EXPECT_EQ(c("Dir1").list_index(), -3);
    h.backend.nav_key(NavKey::Up);
    EXPECT_EQ(c("Dir1").list_index(), -3);
    // End goes to the last subfolder, two, at index 1.
    h.backend.nav_key(NavKey::End);
    EXPECT_EQ(c("Dir1").list_index(), 1);
    EXPECT_TRUE(changes.empty()) << "a highlight is not an opened folder";

    // Enter opens the highlighted folder. That fires one Change with the new path.
    h.backend.key(13);
    EXPECT_EQ(c("Dir1").path(), "c:\\work\\sub\\two");
    EXPECT_EQ(changes, std::vector<std::string>{"Dir1 c:\\work\\sub\\two"});
    // After two is opened it becomes -1, with c:\work\sub at -2 and c:\work at -3. Two Ups
    // therefore reach c:\work, and Enter opens it, putting it at -1.
    h.backend.nav_key(NavKey::Up);
    h.backend.nav_key(NavKey::Up);
    h.backend.key(13);
    EXPECT_EQ(c("Dir1").path(), "c:\\work");
    EXPECT_EQ(c("Dir1").list_index(), -1);
}

// Enter with the highlight still on the opened folder (-1) opens nothing new and fires no Change.
TEST_F(ListKeys, EnterOnTheOpenedFolderChangesNothing) {
    form->set_focus("Dir1");
    h.backend.key(13);
    EXPECT_EQ(c("Dir1").path(), "c:\\work\\sub");
    EXPECT_TRUE(changes.empty());
}

// The KeyPress handler sets the key to 0. Enter then never acts on the folder list, and the
// subfolder highlighted by Down is not opened.
TEST_F(ListKeys, AKeyPressHandlerMaySwallowEnterOnAFolderList) {
    form->on_key_press("Dir1", [](int& key) { key = 0; });
    form->set_focus("Dir1");
    h.backend.nav_key(NavKey::Down);
    h.backend.key(13);
    EXPECT_TRUE(changes.empty());
}

// Maps drives c, d and e onto the temporary drive root and two folders inside it, then gives
// Drive1 the focus. The tests expect c to be chosen first and e to be the last drive.
class DriveKeys : public ListKeys {
protected:
    DriveKeys() {
        h.drive.make_folder("c:\\d-root");
        h.drive.make_folder("c:\\e-root");
        // Each letter is paired with the native folder that stands behind it, so choosing d or e
        // reads the folders made above.
        h.runtime.paths = rt::PathSpace({{'c', h.drive.root()},
                                         {'d', h.drive.native("c:\\d-root")},
                                         {'e', h.drive.native("c:\\e-root")}});
        form->set_focus("Drive1");
    }
};

// Up and Down choose the neighbouring drive immediately, firing Change each time. At c or e, a key
// past the end does nothing and logs nothing.
TEST_F(DriveKeys, UpAndDownChooseTheNeighbouringDriveAtOnce) {
    h.backend.nav_key(NavKey::Up);  // already the first
    EXPECT_TRUE(changes.empty());
    h.backend.nav_key(NavKey::Down);
    h.backend.nav_key(NavKey::Down);
    h.backend.nav_key(NavKey::Down);  // already the last
    h.backend.nav_key(NavKey::Up);
    EXPECT_EQ(changes, (std::vector<std::string>{"Drive1 d:", "Drive1 e:", "Drive1 d:"}));
    // Home, End, PageUp and PageDown do not change the drive, so it stays at d.
    for (NavKey key : {NavKey::Home, NavKey::End, NavKey::PageUp, NavKey::PageDown}) h.backend.nav_key(key);
    EXPECT_EQ(c("Drive1").drive(), "d:");
}

TEST_F(DriveKeys, ADriveThatCannotBeReadEndsTheProgramWithTheErrorBox) {
    // With d's folder gone, choosing d cannot be read. The error is untrapped, so one error box
    // shows and the form ends.
    std::filesystem::remove(h.drive.native("c:\\d-root"));
    h.backend.nav_key(NavKey::Down);
    ASSERT_EQ(h.error_boxes().size(), 1u);
    EXPECT_TRUE(form->ended());
}

}  // namespace
