// What the copier's lists draw when the user scrolls them or looks at them:
// a scroll step repaints the rows and the scroll bar, and leaves the frame
// and the arrows as a whole repaint draws them.
#include <string>
#include <thread>

#include "copier_fixture.h"
#include "pixels.h"
#include "titles.h"
#include "x_display.h"

namespace e2e {
namespace {

// File1: 585, 3030, 2565 x 1425 twips; the edges in pixels are rounded.
constexpr x::Rect kFileList{39, 202, 171, 95};
constexpr int kFrame = 2;        // the sunken frame's width
constexpr int kScrollBar = 16;   // the scroll bar's width, and its arrows' height
// Drive1: 585, 1005, 2565 x 315 twips.
constexpr x::Point kDriveList = x::centre_of_twips(585, 1005, 2565, 315);
constexpr x::Rgb kDrive1Back{255, 192, 192};

constexpr auto kSettle = 400ms;

x::Rect scroll_bar(const x::Rect& list) {
    return {list.x + list.w - kFrame - kScrollBar, list.y + kFrame, kScrollBar, list.h - 2 * kFrame};
}
x::Rect rows(const x::Rect& list) {
    return {list.x + kFrame, list.y + kFrame, list.w - 2 * kFrame - kScrollBar, list.h - 2 * kFrame};
}

class ListDrawingTest : public CopierTest {
protected:
    // Enough client files that File1 scrolls.
    x::WindowId start_with_many_files() {
        for (int i = 0; i < 40; ++i) drive_.write("2019 Hollowmere/client" + std::to_string(100 + i) + ".hwm", "x");
        start_copier();
        const x::WindowId window = x::wait_for_window(kCopierTitle);
        std::this_thread::sleep_for(kSettle);  // the first whole repaint
        return window;
    }

    x::Pixels capture(const x::WindowId& window) {
        auto pixels = x::capture(window);
        if (!pixels) ADD_FAILURE() << "the window could not be captured";
        return pixels ? *pixels : x::Pixels(0, 0, {});
    }
};

struct ScrollCase {
    const char* name;
    void (*down)(const x::WindowId&);
    void (*up)(const x::WindowId&);
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class ScrollingAList : public ListDrawingTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollingAList, RepaintsOnlyWhatMovedAndLeavesTheFrameWhole) {
    const x::WindowId window = start_with_many_files();
    ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
    const x::Pixels whole = capture(window);

    GetParam().down(window);
    std::this_thread::sleep_for(kSettle);
    const x::Pixels scrolled = capture(window);
    EXPECT_GT(x::differences(scrolled, whole, rows(kFileList)), 0) << "the list did not scroll";
    for (const x::Rect& edge : x::edges_of(kFileList, kFrame))
        EXPECT_EQ(x::differences(scrolled, whole, edge), 0) << "the frame was painted over at " << edge.x << "," << edge.y;
    const x::Rect bar = scroll_bar(kFileList);
    const x::Rect up_arrow{bar.x, bar.y, bar.w, kScrollBar};
    const x::Rect down_arrow{bar.x, bar.y + bar.h - kScrollBar, bar.w, kScrollBar};
    EXPECT_EQ(x::differences(scrolled, whole, up_arrow), 0) << "the up arrow is not drawn whole";
    EXPECT_EQ(x::differences(scrolled, whole, down_arrow), 0) << "the down arrow is not drawn whole";

    GetParam().up(window);
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(x::differences(capture(window), whole, kFileList), 0)
        << "scrolled back, the list differs from its first paint";
}

INSTANTIATE_TEST_SUITE_P(
    ByWheelAndByArrow, ScrollingAList,
    testing::Values(
        ScrollCase{"Wheel",
                   [](const x::WindowId& w) { x::wheel(w, kFileList.x + 40, kFileList.y + 40, true); },
                   [](const x::WindowId& w) { x::wheel(w, kFileList.x + 40, kFileList.y + 40, false); }},
        ScrollCase{"Arrow",
                   [](const x::WindowId& w) {
                       const x::Rect bar = scroll_bar(kFileList);
                       x::click(w, bar.x + bar.w / 2, bar.y + bar.h - kScrollBar / 2);
                   },
                   [](const x::WindowId& w) {
                       const x::Rect bar = scroll_bar(kFileList);
                       x::click(w, bar.x + bar.w / 2, bar.y + kScrollBar / 2);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListDrawingTest, ADriveListShowsItsBackColour) {
    const x::WindowId window = start_with_many_files();
    ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
    // The middle of the field, right of the drive's name.
    const x::Pixels pixels = capture(window);
    ASSERT_TRUE(pixels.contains(kDriveList.x, kDriveList.y));
    const x::Rgb field = pixels.at(kDriveList.x, kDriveList.y);
    EXPECT_TRUE(field == kDrive1Back) << "RGB(" << int(field.r) << "," << int(field.g) << "," << int(field.b) << ")";
}

}  // namespace
}  // namespace e2e
