// Rows of lists: the order sorted lists keep, and what each change of a
// row tells the backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_harness.h"
#include "testsupport/base/working_folder.h"

namespace {

using tk::Kind;
using Update = tk::ScriptedBackend::ListUpdate;
using What = Update::What;

// ------------------------------------------------------------------ order

struct OrderCase {
    // One list to fill: `names` are the rows as given, and `expected` is the order the sorted list
    // must show.
    const char* name;
    Kind kind;  // a sorted list box is given the names one by one; a file or folder list reads them
    std::vector<std::string> names;
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RowOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RowOrder, IgnoresCaseAndPutsNonAsciiAfterTheLetters) {
    const OrderCase& c = GetParam();
#ifdef _WIN32
    // Names on disk pass through the ANSI code page there, not as UTF-8 bytes.
    if (c.kind != Kind::ListBox) GTEST_SKIP() << "file names on disk are not UTF-8 bytes on Windows";
#endif
    tktest::FormHarness h;
    h.drive.make_folder("c:\\names");
    // A folder list gets each name as a subfolder, and the other kinds get a file holding "x". A
    // list box ignores these and is given the names directly below.
    for (const auto& name : c.names) {
        if (c.kind == Kind::FolderList)
            h.drive.make_folder("c:\\names\\" + name);
        else
            h.drive.write("c:\\names\\" + name, "x");
    }
    // The working folder is c:\names while the form is made, so a file or folder list reads the
    // entries just created.
    testbase::WorkingFolder cwd(h.drive.native("c:\\names"));
    tk::Form& form = h.make({{.name = "List1", .kind = c.kind, .width = 2000, .height = 2000, .sorted = true}});
    tk::Control& list = form["List1"];
    if (c.kind == Kind::ListBox)
        for (const auto& name : c.names) list.add_item(name);
    EXPECT_EQ(list.items(), c.expected);
}

// Case is ignored, so A, b and Zoo come first. Names whose letters go past ASCII come after the
// plain letters at the first point they differ. "zèbre" follows "Zoo" because "è" sorts after "o".
const std::vector<std::string> kClientFiles = {"été.hwm", "b.hwm", "Zoo.hwm", "A.hwm", "zèbre.hwm", "Ärger.hwm"};
const std::vector<std::string> kClientFilesInOrder = {"A.hwm",     "b.hwm",   "Zoo.hwm",
                                                      "zèbre.hwm", "Ärger.hwm", "été.hwm"};

// CaseOnly: b, B, a, A becomes a, A, b, B, so rows equal but for case keep the order added.
// APrefix: "A" and "a" come before "ab", which comes before "AB!", because a prefix sorts first.
// "A" stays ahead of "a" because it was added first.
INSTANTIATE_TEST_SUITE_P(
    Lists, RowOrder,
    ::testing::Values(
        OrderCase{"SortedListBox", Kind::ListBox, kClientFiles, kClientFilesInOrder},
        OrderCase{"FileList", Kind::FileList, kClientFiles, kClientFilesInOrder},
        OrderCase{"FolderList", Kind::FolderList, {"été", "Beta", "alpha", "Été2"}, {"alpha", "Beta", "Été2", "été"}},
        OrderCase{"CaseOnlyKeepsTheOrderAdded", Kind::ListBox, {"b", "B", "a", "A"}, {"a", "A", "b", "B"}},
        OrderCase{"APrefixComesFirst", Kind::ListBox, {"ab", "A", "AB!", "a"}, {"A", "a", "ab", "AB!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- one row, one update

class ListUpdates : public ::testing::Test {
protected:
    // Two empty lists: List1 is unsorted and List2 is sorted.
    ListUpdates() {
        form = &h.make({
            {.name = "List1", .kind = Kind::ListBox, .width = 2000, .height = 2000},
            {.name = "List2", .kind = Kind::ListBox, .width = 2000, .height = 2000, .sorted = true},
        });
    }
    // Fills a list with `n` rows and forgets what that told the backend.
    tk::Control& filled(const char* name, int n) {
        tk::Control& list = (*form)[name];
        // The rows are "row 10000", "row 10002" and so on. All have the same width, so text order
        // matches number order, and an odd number falls between two neighbours.
        for (int i = 0; i < n; ++i) list.add_item("row " + std::to_string(10000 + 2 * i));
        // Clearing here means tests see only the updates their own changes send.
        h.backend.list_updates.clear();
        return list;
    }
    tktest::FormHarness h;
    tk::Form* form = nullptr;
};

// Each change to a 1000-row list must send one update naming just that row. "row 10501" goes after
// row 250, which holds 10000+2*250, so it lands at 251. set_list(3) on the sorted list changes row
// 3 in place without moving it. The plain list appends at 1000.
TEST_F(ListUpdates, EachRowChangeIsSentAsThatRowAlone) {
    tk::Control& plain = filled("List1", 1000);
    tk::Control& sorted = filled("List2", 1000);
    sorted.add_item("row 10501");  // after row 250, "row 10500"
    sorted.set_list(3, "changed");
    plain.add_item("last");
    plain.set_list(1000, "last, changed");
    EXPECT_EQ(h.backend.list_updates,
              (std::vector<Update>{{"List2", What::RowAdded, 251}, {"List2", What::RowChanged, 3},
                                   {"List1", What::RowAdded, 1000}, {"List1", What::RowChanged, 1000}}));
    EXPECT_EQ(sorted.list(251), "row 10501");
    EXPECT_EQ(sorted.list(3), "changed");
}

TEST_F(ListUpdates, SortedRowsAreSentAtTheirPlace) {
    tk::Control& sorted = filled("List2", 3);  // rows 10000, 10002, 10004
    // "row 10003" lands between 10002 and 10004 at index 2. "a first" goes before everything at 0.
    // "z last" goes after the five rows now present, at 5.
    sorted.add_item("row 10003");
    sorted.add_item("a first");
    sorted.add_item("z last");
    EXPECT_EQ(h.backend.list_updates,
              (std::vector<Update>{{"List2", What::RowAdded, 2}, {"List2", What::RowAdded, 0},
                                   {"List2", What::RowAdded, 5}}));
}

TEST_F(ListUpdates, ClearingSendsAllRows) {
    tk::Control& list = filled("List1", 10);
    // Clearing sends one AllRows update whose row index is -1, not one update per row.
    list.clear();
    EXPECT_EQ(h.backend.list_updates, (std::vector<Update>{{"List1", What::AllRows, -1}}));
}

TEST_F(ListUpdates, TheHighlightStaysOnItsRowWhenRowsGoBeforeIt) {
    tk::Control& sorted = filled("List2", 3);
    // The highlight is on index 1. "a first" is inserted at 0, which pushes that row, and its
    // highlight, to 2. "z last" goes after it and leaves the highlight at 2.
    sorted.set_list_index(1);  // "row 10002"
    sorted.add_item("a first");
    EXPECT_EQ(sorted.list_index(), 2);
    sorted.add_item("z last");
    EXPECT_EQ(sorted.list_index(), 2);
    EXPECT_EQ(sorted.list(sorted.list_index()), "row 10002");
}

}  // namespace
