// The window's outer size: the client area plus the frame.
#include <gtest/gtest.h>

#include "form_harness.h"

namespace {

// One window style to build: the caption and control box it gets, its border, and whether this
// case expects a title bar. In the table below, the FixedSingle cases expect one when there is a
// caption or a control box, and the NoBorder case never does.
struct FrameCase {
    const char* name;
    std::string caption;
    bool control_box;
    tk::BorderStyle border;
    bool title_bar;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FormGeometry : public ::testing::TestWithParam<FrameCase> {};

// Builds a form at 3000,2000 with a 4800 by 3600 client area in the given style. It checks that
// the outer size is the client size plus the frame, and that the outer rectangle still encloses
// the client rectangle. It then returns the frame size so callers can compare styles.
tk::Size frame_of(tktest::FormHarness& h, const FrameCase& c) {
    tk::FormSpec spec{.caption = c.caption, .left = 3000, .top = 2000, .width = 4800, .height = 3600,
                      .border = c.border, .control_box = c.control_box, .app_title = tktest::kAppTitle};
    tk::Form& form = h.make({}, spec);
    EXPECT_EQ(form.scale_width(), 4800);
    EXPECT_EQ(form.scale_height(), 3600);
    EXPECT_EQ(form.width(), form.scale_width() + form.frame().width);
    EXPECT_EQ(form.height(), form.scale_height() + form.frame().height);
    // The client area stays where the table puts it.
    EXPECT_LE(form.left(), 3000);
    EXPECT_LE(form.top(), 2000);
    EXPECT_GE(form.left() + form.width(), 3000 + 4800);
    EXPECT_GE(form.top() + form.height(), 2000 + 3600);
    return form.frame();
}

TEST_P(FormGeometry, ATitleBarMakesTheFrameTaller) {
    tktest::FormHarness with, without;
    const auto& c = GetParam();
    const tk::Size frame = frame_of(with, c);
    // The reference form has the same border but no caption and no control box. Any extra frame
    // height in `frame` can then come only from the title bar.
    const tk::Size bare = frame_of(without, FrameCase{"bare", "", false, c.border, false});
    if (c.title_bar) {
        EXPECT_GT(frame.height, bare.height);
        // A title bar adds height only, so the test expects the frame's height to go past its
        // width whenever one is present.
        EXPECT_GT(frame.height, frame.width);
    } else {
        EXPECT_EQ(frame.height, bare.height);
    }
    // With no border the frame is zero in both directions, so the outer size equals the client
    // size.
    if (c.border == tk::BorderStyle::None) {
        EXPECT_EQ(frame.width, 0);
        EXPECT_EQ(frame.height, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FormGeometry,
    ::testing::Values(FrameCase{"CaptionAndBox", "Title", true, tk::BorderStyle::FixedSingle, true},
                      FrameCase{"CaptionOnly", "Title", false, tk::BorderStyle::FixedSingle, true},
                      FrameCase{"BoxOnly", "", true, tk::BorderStyle::FixedSingle, true},
                      FrameCase{"Neither", "", false, tk::BorderStyle::FixedSingle, false},
                      FrameCase{"NoBorder", "Title", true, tk::BorderStyle::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting left and top must take the exact values given and leave the outer width and height as
// they were.
TEST(FormPosition, MovingTheWindowKeepsItsSize) {
    tktest::FormHarness h;
    tk::Form& form = h.make({}, tktest::plain_form_spec());
    const double w = form.width(), hgt = form.height();
    form.set_left(600);
    form.set_top(900);
    EXPECT_EQ(form.left(), 600);
    EXPECT_EQ(form.top(), 900);
    EXPECT_EQ(form.width(), w);
    EXPECT_EQ(form.height(), hgt);
}

}  // namespace
