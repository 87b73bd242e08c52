// tk::run: Load first, then the window, then the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_harness.h"
#include "runtime/error.h"

namespace {

using tk::Kind;

// A single button is enough, since only the order of Load and showing the window matters here.
std::vector<tk::ControlSpec> controls() {
    return {{.name = "Command1", .kind = Kind::Button, .caption = "Go", .left = 100, .top = 100, .width = 900,
             .height = 375, .tab_index = 0}};
}

TEST(Run, LoadRunsBeforeTheWindowIsShown) {
    tktest::FormHarness h;
    tk::Form& form = h.make(controls());
    std::vector<std::string> log;
    form.on_load([&] {
        // Records whether either the backend or the form already counts as shown at the moment
        // Load runs.
        log.push_back(std::string("load, shown=") + (h.backend.shown() || form.shown() ? "yes" : "no"));
        form.msgbox("from Load");
    });
    // A normal run returns 0 once Load has finished and the window has been shown.
    EXPECT_EQ(tk::run(form), 0);
    EXPECT_EQ(log, std::vector<std::string>{"load, shown=no"});
    EXPECT_EQ(h.backend.texts(), std::vector<std::string>{"from Load"});
    EXPECT_TRUE(h.backend.shown());
    EXPECT_TRUE(form.shown());
}

struct LoadEnd {
    const char* name;
    bool by_error;
};

// Gives gtest the case name for its failure messages.
void PrintTo(const LoadEnd& c, std::ostream* os) { *os << c.name; }

class LoadThatEnds : public ::testing::TestWithParam<LoadEnd> {};

TEST_P(LoadThatEnds, TheWindowIsNeverShown) {
    tktest::FormHarness h;
    tk::Form& form = h.make(controls());
    bool after = false;
    form.on_load([&] {
        // Either an untrapped error or end() leaves Load at once, so the line after it never runs.
        if (GetParam().by_error) rt::raise(rt::kFileNotFound);
        form.end();
        after = true;
    });
    tk::run(form);
    EXPECT_FALSE(after);
    EXPECT_TRUE(form.ended());
    EXPECT_FALSE(h.backend.shown());
    EXPECT_FALSE(form.shown());
    // Only the error path produces an error box; a plain end() produces none.
    EXPECT_EQ(h.error_boxes().size(), GetParam().by_error ? 1u : 0u);
}

// The lambda names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(Ways, LoadThatEnds,
                         ::testing::Values(LoadEnd{"End", false}, LoadEnd{"UntrappedError", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
