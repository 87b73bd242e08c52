// List rows in a real window (run under Xvfb): rows sent one at a time
// end up as the model holds them, and a list that repaints alone does not
// paint over the controls in front of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "toolkit/fltk_backend.h"
#include "toolkit/form.h"

// Last: the X headers they bring define names used above.
#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace {

class ListRowsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
        // As in the updater: a button lies over the lower part of the list, in front of it.
        form_ = std::make_unique<tk::Form>(
            runtime_, backend_,
            tk::FormSpec{.caption = "List rows", .left = 1500, .top = 1200, .width = 4500, .height = 3000},
            std::vector<tk::ControlSpec>{
                {.name = "Command4", .kind = tk::Kind::Button, .caption = "In front", .left = 600, .top = 1500,
                 .width = 2400, .height = 375, .tab_index = 1},
                {.name = "List1", .kind = tk::Kind::ListBox, .left = 150, .top = 150, .width = 3900, .height = 1800,
                 .tab_index = 0, .sorted = true},
            });
    }

    // The window is shown; its first paint waits for it to be exposed.
    void show_unpainted() {
        form_->load();
        form_->mark_shown();
        backend_.show(*form_);
    }
    static void first_paint() {
        for (int i = 0; i < 20; ++i) Fl::wait(0.02);
    }
    void show() {
        show_unpainted();
        first_paint();
    }

    static Fl_Browser* browser() {
        Fl_Window* window = Fl::first_window();
        for (int i = 0; window != nullptr && i < window->children(); ++i)
            if (auto* b = dynamic_cast<Fl_Browser*>(window->child(i))) return b;
        return nullptr;
    }

    static std::vector<std::string> shown_rows() {
        std::vector<std::string> rows;
        Fl_Browser* b = browser();
        for (int line = 1; b != nullptr && line <= b->size(); ++line) rows.emplace_back(b->text(line));
        return rows;
    }

    // What the window shows in the pixel rectangle, as RGB bytes.
    static std::vector<unsigned char> pixels(int x, int y, int w, int h) {
        Fl_Window* window = Fl::first_window();
        window->make_current();
        std::vector<unsigned char> rgb(static_cast<std::size_t>(w * h * 3));
        fl_read_image(rgb.data(), x, y, w, h);
        return rgb;
    }

    tk::Control& list() { return (*form_)["List1"]; }

    rt::RecordingProgramStarter starter_;
    rt::FakeWindowActivator activator_;
    rt::Runtime runtime_{rt::PathSpace{}, rt::AppInfo{}, starter_, activator_};
    tk::FltkBackend backend_;
    std::unique_ptr<tk::Form> form_;
};

TEST_F(ListRowsWindow, RowsSentOneAtATimeAreTheModelsRows) {
    for (const char* row : {"pear", "Apple"}) list().add_item(row);
    show_unpainted();
    // Until the first paint the rows wait in the list.
    list().set_list_index(1);  // "pear"
    list().add_item("cherry");
    first_paint();
    for (const char* row : {"banana", "zucchini", "\xC3\xA9t\xC3\xA9"}) list().add_item(row);
    list().set_list(0, "apple, changed");
    list().refresh();
    EXPECT_EQ(shown_rows(), list().items());
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(list().list(list().list_index()), "pear");
    EXPECT_EQ(browser()->value(), list().list_index() + 1) << "the highlight left its row";
}

TEST_F(ListRowsWindow, AListRepaintingAloneLeavesTheControlInFrontWhole) {
    show();
    // Button: 600, 1500, 2400 x 375 twips.
    const int x = 40, y = 100, w = 160, h = 25;
    const auto before = pixels(x, y, w, h);
    for (int i = 0; i < 40; ++i) {
        list().add_item("row " + std::to_string(100 + i));
        list().refresh();
    }
    const auto after_rows = pixels(x, y, w, h);
    Fl::first_window()->redraw();
    Fl::flush();
    EXPECT_EQ(after_rows, pixels(x, y, w, h)) << "the button differs from a whole repaint";
    EXPECT_EQ(after_rows, before);
}

}  // namespace
