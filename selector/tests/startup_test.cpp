// The window as it comes up, the start-up steps, help and the ways out.
#include <gtest/gtest.h>

#include "selector_run.h"

namespace {

using namespace selector_test;

// The help box text must match this exactly, including each "\r\r" paragraph break and the two
// blanks after "remedies are", because the test compares the whole string with EXPECT_EQ.
const std::string kHelp =
    "If you are having viewing or printing troubles with a word processor try restarting your computer.\r\r"
    "If your word processor is not displayed then Windows has lost its file associations. Possible remedies are  "
    "manually changing your Windows file associations (see your Windows Help) or reinstallation of your word "
    "processor.\r\r"
    "If nothing seems to help, please contact us at 555-014-2960 for other solutions.";

// Turns control pointers into their names so that a tab order can be compared with a plain list of
// strings.
std::vector<std::string> names(const std::vector<tk::Control*>& controls) {
    std::vector<std::string> out;
    for (auto* c : controls) out.push_back(c->name());
    return out;
}

// Checks the fixed-dialog frame with only a close box, the 8565 by 4260 scale, both pictures, the
// fonts, and the sequence in which form.controls() yields the twenty controls.
TEST(SelectorWindow, SettingsAndControlsFrontToBack) {
    SelectorRun run;
    auto& form = run.start();
    EXPECT_EQ(form.caption(), "Hollowmere - Printing and Viewing - Select a word processor");
    EXPECT_EQ(form.app_title(), kTitle);
    EXPECT_EQ(form.spec().border, tk::BorderStyle::FixedDialog);
    EXPECT_TRUE(form.spec().control_box);
    EXPECT_FALSE(form.spec().min_button);
    EXPECT_FALSE(form.spec().max_button);
    EXPECT_EQ(form.scale_width(), 8565);
    EXPECT_EQ(form.scale_height(), 4260);
    ASSERT_TRUE(form.spec().picture);
    EXPECT_EQ(form.spec().picture->origin, "sunset");

    // order takes every name in the sequence controls() gives; unseen takes only those whose
    // inside_client_area() is false, and later tests still focus and tab through those five.
    std::vector<std::string> order, unseen;
    for (const auto& c : form.controls()) {
        order.push_back(c->name());
        if (!c->inside_client_area()) unseen.push_back(c->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Command13", "Command10", "Command5", "Command11", "Command9",
                                               "Command8", "Command7", "Command6", "Command4", "Command3",
                                               "Command2", "List1", "Command1", "Label5", "Label6", "Label4",
                                               "Label3", "Label2", "Label1", "Image1"}));
    EXPECT_EQ(unseen, (std::vector<std::string>{"Command6", "Command2", "List1", "Command1", "Label1"}));

    const auto& image = run.control("Image1");
    ASSERT_TRUE(image.picture());
    EXPECT_EQ(image.picture()->origin, "cloud");
    EXPECT_TRUE(image.spec().stretch);
    EXPECT_TRUE(run.control("List1").spec().sorted);
    EXPECT_EQ(run.control("List1").font(), (tk::Font{"Courier New", 8.25, false}));
    EXPECT_EQ(run.control("Command10").font(), (tk::Font{"Arial", 8.25, true}));
    EXPECT_EQ(run.control("Label5").font(), (tk::Font{"Arial", 9.75, true}));
    // Command13 has no font of its own, so it must equal a default-constructed tk::Font.
    EXPECT_EQ(run.control("Command13").font(), tk::Font{});
}

// No type is registered, so no product path is found: the four product buttons stay disabled, the
// list is empty and Label1 holds only "\r", while the other buttons stay usable.
TEST(SelectorStartup, NothingFoundLeavesTheProductButtonsDisabled) {
    SelectorRun run;
    auto& form = run.start();
    EXPECT_TRUE(run.ui.shown());
    EXPECT_TRUE(run.ui.boxes.empty());
    for (const char* name : {"Command3", "Command4", "Command11", "Command5"}) EXPECT_FALSE(run.enabled(name)) << name;
    for (const char* name : {"Command13", "Command10", "Command9", "Command8", "Command7"})
        EXPECT_TRUE(run.enabled(name)) << name;
    EXPECT_EQ(run.control("Command10").caption(), "Unavailable");
    EXPECT_EQ(run.control("Command1").caption(), "Get Associations");
    EXPECT_EQ(run.report(), "\r");
    EXPECT_TRUE(run.rows().empty());
    EXPECT_TRUE(products(form).empty());
    // Start-up creates the config folder under the profile and sets userp to it, but writes no
    // settings file.
    EXPECT_EQ(form.userp, kConfig);
    EXPECT_TRUE(run.drive.exists(kConfig));
    EXPECT_FALSE(run.drive.exists(kSettings));
}

// One .doc type with a program is enough to check one tab stop at 75 and the pointer turning to
// the hourglass and back once for each of the two scans.
TEST(SelectorStartup, SetsOneTabStopAndScansTwiceUnderTheHourglass) {
    SelectorRun run;
    run.type(".doc", "Word Document", "c:\\Office\\WINWORD.EXE");
    run.start();
    EXPECT_EQ(run.control("List1").tab_stops(), std::vector<int>{75});
    EXPECT_GE(run.ui.repaints, 1);
    EXPECT_EQ(run.ui.pointers, (std::vector<tk::Pointer>{tk::Pointer::Hourglass, tk::Pointer::Default,
                                                          tk::Pointer::Hourglass, tk::Pointer::Default}));
    // Each scan probes once for "test.doc" in the config folder, so two scans at start-up give a
    // count of 2.
    EXPECT_EQ(run.probes_of(kConfig + "test.doc"), 2);
    EXPECT_TRUE(run.enabled("Command3")) << "a product found is enabled before the window shows";
}

// The scan has no trap: any error there is the platform's to report.
TEST(SelectorStartup, AnErrorInLoadShowsThePlatformBoxAndNeverTheWindow) {
    SelectorRun run;
    run.type(".doc", "Word Document");
    // The first type-name request throws, and because the scan catches nothing the platform's
    // error box, titled with the app title, replaces the window.
    run.api.type_name_failure = std::runtime_error("broken");
    run.start();
    EXPECT_FALSE(run.ui.shown());
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_TRUE(run.ui.boxes[0].error);
    EXPECT_EQ(run.ui.boxes[0].title, kTitle);
}

// Focus starts on Command1 although it lies outside the client area, and Space (key 32) presses
// it.
TEST(SelectorKeys, FocusStartsOnTheUnseenScanButtonAndSpaceScansAgain) {
    SelectorRun run;
    run.type(".rtf", "Rich Text", "c:\\Windows\\write.exe");
    auto& form = run.start();
    ASSERT_NE(form.focus(), nullptr);
    EXPECT_EQ(form.focus()->name(), "Command1");
    run.ui.key(32);
    // Two probes come from start-up and a third from the scan that Space started, so the count is
    // 3.
    EXPECT_EQ(run.probes_of(kConfig + "test.rtf"), 3);
    // Each row holds the extension, the type name and the program, separated by tabs.
    EXPECT_EQ(run.rows(), std::vector<std::string>{".rtf\tRich Text\tc:\\Windows\\write.exe"});
    EXPECT_FALSE(form.ended());
}

// Tabbing from Command1 goes first to List1 and wraps round to Command1 after Command13. Command3
// joins the cycle only when a .doc program makes it enabled.
TEST(SelectorKeys, TabPassesThroughTheUnseenControlsAndSkipsDisabledButtons) {
    struct Case {
        bool word_found;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {false, {"List1", "Command2", "Command6", "Command7", "Command8", "Command9", "Command10", "Command13", "Command1"}},
        {true, {"List1", "Command2", "Command3", "Command6", "Command7", "Command8", "Command9", "Command10",
                "Command13", "Command1"}},
    };
    for (const auto& c : cases) {
        SelectorRun run;
        if (c.word_found) run.type(".doc", "Word Document", "c:\\Office\\winword.exe");
        auto& form = run.start();
        std::vector<std::string> seen;
        // Tabs once for each expected name and records where the focus lands each time.
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            run.ui.tab();
            seen.push_back(form.focus()->name());
        }
        EXPECT_EQ(seen, c.order) << "word found: " << c.word_found;
    }
}

// With programs for .doc, .odt and .wpd, all four product buttons are enabled and join
// tab_order(). That order, which starts at Command1, differs from the front-to-back order of
// controls().
TEST(SelectorKeys, AllProductsFoundJoinTheTabOrderByTabIndex) {
    SelectorRun run;
    run.type(".doc", "Word Document", "c:\\Office\\winword.exe");
    run.type(".odt", "ODF Text", "c:\\OpenOffice\\swriter.exe");
    run.type(".wpd", "WordPerfect", "c:\\Corel\\wpwin.exe");
    auto& form = run.start();
    EXPECT_EQ(names(form.tab_order()),
              (std::vector<std::string>{"Command1", "List1", "Command2", "Command3", "Command4", "Command6",
                                        "Command7", "Command8", "Command9", "Command11", "Command5", "Command10",
                                        "Command13"}));
}

// Alt+X, a click on Command7 and the close box end the form, and Escape (key 27) does not. None of
// the four shows a box or writes the settings file.
TEST(SelectorKeys, WaysOutWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(tk::ScriptedBackend&)> act;
        bool ends;
    };
    const Case cases[] = {
        {"alt_x", [](tk::ScriptedBackend& ui) { ui.access_key('x'); }, true},
        {"exit_click", [](tk::ScriptedBackend& ui) { ui.click("Command7"); }, true},
        {"close_box", [](tk::ScriptedBackend& ui) { ui.close_window(); }, true},
        {"escape", [](tk::ScriptedBackend& ui) { ui.key(27); }, false},
    };
    for (const auto& c : cases) {
        SelectorRun run;
        run.type(".rtf", "Rich Text", "c:\\Windows\\write.exe");
        auto& form = run.start();
        c.act(run.ui);
        EXPECT_EQ(form.ended(), c.ends) << c.name;
        EXPECT_TRUE(run.ui.boxes.empty()) << c.name;
        EXPECT_FALSE(run.drive.exists(kSettings)) << c.name;
    }
}

// Each click on Command8 shows an OK-only information box, so two clicks give two identical boxes.
// Focus stays on Command8, and neither the form nor the settings change.
TEST(SelectorHelp, ShowsThreeParagraphsUnderItsOwnTitleAsOftenAsAsked) {
    SelectorRun run;
    auto& form = run.start();
    run.ui.click("Command8");
    run.ui.click("Command8");
    ASSERT_EQ(run.ui.boxes.size(), 2u);
    for (const auto& box : run.ui.boxes) {
        EXPECT_EQ(box.text, kHelp);
        EXPECT_EQ(box.title, "Help Selecting a Word Processor");
        EXPECT_EQ(box.buttons, tk::Buttons::Ok);
        EXPECT_FALSE(box.error);
    }
    EXPECT_FALSE(form.ended());
    EXPECT_EQ(form.focus()->name(), "Command8");
    EXPECT_FALSE(run.drive.exists(kSettings));
}

}  // namespace
