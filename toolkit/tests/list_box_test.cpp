// List boxes: sorted insertion, row access and tab stops.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "form_harness.h"
#include "runtime/error.h"
#include "testsupport/base/error_of.h"

namespace {

using testbase::error_of;
using tk::Kind;

// List1 is unsorted and List2 is sorted. Command1 is a button, used to check that list messages do
// nothing to controls that are not lists.
class ListBox : public ::testing::Test {
protected:
    ListBox() {
        form = &h.make({
            {.name = "List1", .kind = Kind::ListBox, .left = 100, .top = 100, .width = 3000, .height = 2000,
             .tab_index = 0},
            {.name = "List2", .kind = Kind::ListBox, .left = 100, .top = 2200, .width = 3000, .height = 1000,
             .tab_index = 1, .sorted = true},
            {.name = "Command1", .kind = Kind::Button, .caption = "Go", .left = 3200, .top = 100, .width = 900,
             .height = 375, .tab_index = 2},
        });
    }
    tk::Control& list(const char* name) { return (*form)[name]; }
    tktest::FormHarness h;
    tk::Form* form = nullptr;
};

TEST_F(ListBox, ASortedListPutsEachRowInPlaceIgnoringCase) {
    // Rows are compared without case, and rows that differ only in case keep the order they were
    // added. "Apple" comes before "APPLE", and "banana" before "Banana". "apricot" lands after
    // both apples, since "apple" sorts before "apricot".
    for (const char* row : {"pear", "Apple", "banana", "apricot", "Banana", "cherry", "APPLE"})
        list("List2").add_item(row);
    EXPECT_EQ(list("List2").items(),
              (std::vector<std::string>{"Apple", "APPLE", "apricot", "banana", "Banana", "cherry", "pear"}));
}

TEST_F(ListBox, AnUnsortedListKeepsTheOrderAdded) {
    for (const char* row : {"pear", "Apple", "banana"}) list("List1").add_item(row);
    EXPECT_EQ(list("List1").items(), (std::vector<std::string>{"pear", "Apple", "banana"}));
}

// list(i) and set_list(i) accept only 0 to list_count()-1. With two rows, -1, 2 and 100 all raise
// rt::kInvalidPropertyIndex, the error 381 of the test name.
TEST_F(ListBox, RowsOutsideTheListAreError381) {
    auto& l = list("List1");
    l.add_item("one");
    l.add_item("two");
    EXPECT_EQ(l.list(1), "two");
    l.set_list(0, "first");
    EXPECT_EQ(l.list(0), "first");
    EXPECT_EQ(l.list_count(), 2);
    for (int index : {-1, 2, 100}) {
        EXPECT_EQ(error_of([&] { (void)l.list(index); }), rt::kInvalidPropertyIndex) << index;
        EXPECT_EQ(error_of([&] { l.set_list(index, "x"); }), rt::kInvalidPropertyIndex) << index;
    }
    // After clear the count is 0, so even index 0 is out of range.
    l.clear();
    EXPECT_EQ(l.list_count(), 0);
    EXPECT_EQ(error_of([&] { (void)l.list(0); }), rt::kInvalidPropertyIndex);
}

struct TabStopCase {
    const char* name;
    std::vector<std::int32_t> given;  // wparam is its size
    std::vector<int> expected;
};

void PrintTo(const TabStopCase& c, std::ostream* os) { *os << c.name; }

class ListBoxTabStops : public ListBox, public ::testing::WithParamInterface<TabStopCase> {};

TEST_P(ListBoxTabStops, SetTabStopsMessage) {
    auto& l = list("List1");
    // Stops are set first so that each case proves the message replaces them, including the empty
    // case, which must leave none.
    l.set_tab_stops({1, 2, 3, 4});  // something to replace
    const auto& given = GetParam().given;
    // The count goes in wparam and the stop array in lparam, which is null when there are no
    // stops. A list box that handles the message returns 1.
    EXPECT_EQ(tk::SendMessageA(l, tk::kLbSetTabStops, given.size(), given.empty() ? nullptr : given.data()), 1);
    EXPECT_EQ(l.tab_stops(), GetParam().expected);
}

// An empty array restores the default of no stops. A single distance is kept as one stop. Several
// stops are kept in the order given.
INSTANTIATE_TEST_SUITE_P(Counts, ListBoxTabStops,
                         ::testing::Values(TabStopCase{"NoneRestoresTheDefault", {}, {}},
                                           TabStopCase{"OneDistanceRepeats", {75}, {75}},
                                           TabStopCase{"SeveralStops", {40, 120, 200}, {40, 120, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBox, OtherMessagesAndOtherControlsAreLeftAlone) {
    const std::int32_t stops[] = {50};
    // A message id other than kLbSetTabStops returns 0 and leaves the stops untouched.
    EXPECT_EQ(tk::SendMessageA(list("List1"), 0x0180, 1, stops), 0);
    EXPECT_TRUE(list("List1").tab_stops().empty());
    // A button given kLbSetTabStops returns 0 and keeps no stops, because only list boxes handle
    // it.
    EXPECT_EQ(tk::SendMessageA(list("Command1"), tk::kLbSetTabStops, 1, stops), 0);
    EXPECT_TRUE(list("Command1").tab_stops().empty());
}

}  // namespace
