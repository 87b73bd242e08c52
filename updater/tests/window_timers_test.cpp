// Start-up, the two timers, the start of the main application and the
// handlers that end the program or run the update again.
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace updater_test {
namespace {

// An all-current run: the manifest lists one file that is in place.
void all_current(UpdaterRun& run) {
    // The manifest names the file written here, so the run finds nothing to download.
    run.drive.write("c:\\program\\a.dll", "abc");
    run.manifest("a.dll--3\r\n");
}

// Screen size in twips; at 15 twips per pixel, a 1920-pixel screen is 28800 wide.
struct ScreenCase {
    double width, height;  // twips
};

class Centring : public testing::TestWithParam<ScreenCase> {};

// Left must be half the screen minus half the window. The 3841x2161 case gives 57615/2 = 28807.5,
// which checks that the halving keeps the fraction in doubles.
TEST_P(Centring, LoadCentresTheOuterWindowAndCoversItWithTheImage) {
    UpdaterRun run;
    run.ui.screen = {GetParam().width, GetParam().height};
    auto& form = run.start();
    EXPECT_TRUE(form.auto_redraw);
    EXPECT_DOUBLE_EQ(form.left(), GetParam().width / 2 - form.width() / 2);
    EXPECT_DOUBLE_EQ(form.top(), GetParam().height / 2 - form.height() / 2);
    // No title bar: the outer size is the client area plus a thin frame.
    EXPECT_LT(form.height() - form.scale_height(), 23 * tk::kTwipsPerPixel);

    const tk::Control& image = form.control("Image1");
    EXPECT_EQ(image.left(), 0);
    // The image starts 800 twips above the window and is 800 taller, so its bottom edge still
    // meets the window's.
    EXPECT_EQ(image.top(), -800);
    EXPECT_EQ(image.width(), form.width());
    EXPECT_EQ(image.height(), form.height() + 800);

    EXPECT_FALSE(run.visible("Label5"));
    EXPECT_FALSE(run.visible("List1"));
    EXPECT_FALSE(run.visible("Command4"));
    EXPECT_FALSE(run.visible("Label7"));
    EXPECT_EQ(form.control("Text1").text(), "");
    EXPECT_EQ(run.caption("Label1"), "");
    EXPECT_EQ(run.caption("Label4"), "");
    EXPECT_EQ(run.caption("Command1"), "CANCEL");
    EXPECT_EQ(form.control("Timer1").interval(), 500);
    EXPECT_EQ(form.control("Timer2").interval(), 0);
    EXPECT_EQ(form.app_title(), "2020 Hollowmere Internet Updat");
    ASSERT_NE(form.focus(), nullptr);
    EXPECT_EQ(form.focus()->name(), "Command2");
}

INSTANTIATE_TEST_SUITE_P(Screens, Centring,
                         testing::Values(ScreenCase{1920 * 15, 1080 * 15}, ScreenCase{1024 * 15, 768 * 15},
                                         ScreenCase{3841 * 15, 2161 * 15}, ScreenCase{640 * 15, 480 * 15}));

// The 499 plus 1 split pins the first tick to exactly 500 ms, and the further 4000 ms shows Timer1
// starts no second run.
TEST(Timer1, RunsTheUpdateOnceAboutHalfASecondAfterLoad) {
    UpdaterRun run;
    run.manifest("");  // an empty manifest: all current
    auto& form = run.start();
    run.ui.advance(499);
    EXPECT_EQ(run.manifest_downloads(), 0);
    EXPECT_EQ(form.updatedone, 0);
    run.ui.advance(1);
    EXPECT_EQ(run.manifest_downloads(), 1);
    EXPECT_EQ(form.updatedone, 1);
    run.ui.advance(4000);
    EXPECT_EQ(run.manifest_downloads(), 1);
}

// Each OK advances 700 ms, past Timer1's interval, while the wait box is modal, and those ticks
// must start no second run. A windows.calls of 3 matches two checks that find the window open plus
// one after the second OK clears it.
TEST(Timer1, TicksDuringTheWaitBoxStartNoSecondRunAndTheBoxRepeats) {
    UpdaterRun run;
    all_current(run);
    run.drive.windows.open = {"HOLLOWMERE"};
    int oks = 0;
    run.ui.answer_with = [&](const tk::ScriptedBackend::Box& box) {
        if (box.text == kCloseRequest && ++oks == 2) run.drive.windows.open.clear();  // closed after two OKs
        run.ui.advance(700);  // Timer1 ticks while the box is open
        return tk::Answer::Ok;
    };
    auto& form = run.start_and_run();
    ASSERT_EQ(run.ui.boxes.size(), 2u);
    for (const auto& box : run.ui.boxes) {
        EXPECT_EQ(box.text, kCloseRequest);
        EXPECT_EQ(box.title, "2020 Hollowmere Internet Updat");
        EXPECT_EQ(box.buttons, tk::Buttons::Ok);
    }
    EXPECT_EQ(run.drive.windows.calls, 3);
    EXPECT_EQ(run.manifest_downloads(), 1);
    EXPECT_EQ(form.updatedone, 1);
    EXPECT_EQ(run.caption("Label1"), kConnected + kAllCurrent);
}

// Timer2 at 1000 ms drives the countdown. After tick n, Label1 ends with 6 - n seconds and looping
// equals n, so tick 5 shows "1 seconds". The sixth tick starts the main program and ends the form.
TEST(Countdown, CountsDownFiveSecondsThenStartsTheMainApplication) {
    UpdaterRun run;
    all_current(run);
    auto& form = run.start_and_run();
    EXPECT_EQ(form.control("Timer2").interval(), 1000);
    EXPECT_TRUE(run.visible("Command1"));
    EXPECT_EQ(run.caption("Command1"), kStartCaption);
    EXPECT_FALSE(run.visible("List1"));

    // Label1 is kept up to "launch in"; each tick replaces only what follows, with two spaces
    // before the number.
    const std::string kept = kConnected + "\r\n\r\n All your files are current. \r\n\r\nThe program will automatically launch in";
    for (int tick = 1; tick <= 5; ++tick) {
        run.ui.advance(1000);
        EXPECT_EQ(run.caption("Label1"), kept + "  " + std::to_string(6 - tick) + " seconds") << "tick " << tick;
        EXPECT_EQ(form.looping, tick);
        EXPECT_TRUE(run.started().empty());
    }
    run.ui.advance(1000);
    EXPECT_EQ(run.started(), std::vector<std::string>{kMainProgramStart});
    EXPECT_TRUE(form.ended());
}

// After two countdown ticks, Enter starts a second run that meets an open window. Each OK advances
// 1000 ms, so four boxes bring the countdown to six ticks beneath the box, which ends the program.
// The second run never reaches the manifest download.
TEST(Countdown, RunsOutBeneathTheWaitBoxOfALaterRunAndEndsTheProgram) {
    UpdaterRun run;
    all_current(run);
    auto& form = run.start_and_run();
    run.ui.advance(2000);  // two ticks of the countdown
    run.drive.windows.open = {"HOLLOWMERE"};
    run.ui.answer_with = [&](const tk::ScriptedBackend::Box&) {
        run.ui.advance(1000);
        return tk::Answer::Ok;
    };
    run.ui.key(13);  // Enter on the focused Command2: a second run
    EXPECT_TRUE(form.ended());
    EXPECT_EQ(run.started(), std::vector<std::string>{kMainProgramStart});
    EXPECT_EQ(run.ui.boxes.size(), 4u) << "the box came back until the countdown ran out";
    EXPECT_EQ(run.manifest_downloads(), 1);
}

// Clicking Command1 before Timer1's first tick must start the main program with no download and no
// box.
TEST(StartOfMainApplication, CancelBeforeTheFirstTickStartsWithoutAnyUpdate) {
    UpdaterRun run;
    auto& form = run.start();
    run.ui.click("Command1");
    EXPECT_EQ(run.started(), std::vector<std::string>{kMainProgramStart});
    EXPECT_TRUE(form.ended());
    EXPECT_TRUE(run.api.downloads.empty());
    EXPECT_TRUE(run.ui.boxes.empty());
}

TEST(StartOfMainApplication, AProgramFolderAtTheDriveRootGetsNoSecondBackslash) {
    UpdaterRun run("c:\\");
    run.start();
    run.ui.click("Command1");
    EXPECT_EQ(run.started(), std::vector<std::string>{"\"c:\\2020Duzadedivi.exe\""});
}

// The sixth countdown tick tries to start an absent program and shows a box. That box's first
// answer advances 5000 ms, yet exactly one box and one start attempt are expected, so no later
// tick repeats the start.
TEST(StartOfMainApplication, AMissingProgramShowsTheFailedStartBoxOnceThenEnds) {
    UpdaterRun run;
    all_current(run);
    run.drive.starter.missing = {"c:\\program\\2020Duzadedivi.exe"};
    bool ticked = false;
    run.ui.answer_with = [&](const tk::ScriptedBackend::Box&) {
        if (!ticked) {
            ticked = true;
            run.ui.advance(5000);  // the countdown goes on ticking beneath the box
        }
        return tk::Answer::Ok;
    };
    auto& form = run.start_and_run();
    run.ui.advance(6000);
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].title, "Hollowmere - Update");
    EXPECT_EQ(run.ui.boxes[0].text,
              "An error occured trying to restart the Hollowmere.\rPlease restart the program using your Start Menu.");
    // The box must be an ordinary message, not an error box.
    EXPECT_FALSE(run.ui.boxes[0].error);
    EXPECT_TRUE(form.ended());
    EXPECT_EQ(run.started().size(), 1u);
}

// The cases imply the tab order Command2, Text1, Dir1, Command1.
struct KeyCase {
    const char* name;
    int tabs;       // Tab presses from the opening focus (Command2)
    int key;
    bool ends;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public testing::TestWithParam<KeyCase> {};

// Only Esc (27) on Dir1 ends the form. The keys arrive before Timer1's first tick, so nothing is
// ever started.
TEST_P(Keys, EscEndsTheProgramOnlyOnDir1) {
    UpdaterRun run;
    run.manifest("");
    auto& form = run.start();
    for (int i = 0; i < GetParam().tabs; ++i) run.ui.tab();
    run.ui.key(GetParam().key);
    EXPECT_EQ(form.ended(), GetParam().ends);
    EXPECT_TRUE(run.started().empty());
}

INSTANTIATE_TEST_SUITE_P(
    OnControls, Keys,
    testing::Values(KeyCase{"esc_on_command2", 0, 27, false}, KeyCase{"esc_on_text1", 1, 27, false},
                    KeyCase{"esc_on_dir1", 2, 27, true}, KeyCase{"other_key_on_dir1", 2, 'x', false},
                    KeyCase{"esc_on_command1", 3, 27, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only an empty local filelist.htm exists, and the server has no manifest. Command4 runs the
// update at once, giving a second download without setting updatedone. The next Timer1 tick gives
// a third download and sets updatedone to 1, and no later time brings a fourth.
TEST(SecondTry, TryInternetUpdateAgainRunsTheUpdateTwice) {
    UpdaterRun run;  // no manifest on the server: the download fails
    run.drive.write("c:\\program\\filelist.htm", "");
    auto& form = run.start_and_run();
    EXPECT_EQ(run.manifest_downloads(), 1);
    ASSERT_TRUE(run.visible("Command4"));
    run.ui.click("Command4");
    EXPECT_EQ(run.manifest_downloads(), 2);
    EXPECT_EQ(form.updatedone, 0);
    run.ui.advance(500);
    EXPECT_EQ(run.manifest_downloads(), 3);
    EXPECT_EQ(form.updatedone, 1);
    run.ui.advance(3000);
    EXPECT_EQ(run.manifest_downloads(), 3);
    EXPECT_TRUE(run.visible("Command4"));
    EXPECT_FALSE(form.ended());
}

// The two Timer1 ticks beneath the wait box must not use up the pending tick: once the box clears,
// the 500 ms advance still produces the third download.
TEST(SecondTry, TicksBeneathTheSecondTrysWaitBoxDoNotSwallowTheFollowingRun) {
    UpdaterRun run;
    run.drive.write("c:\\program\\filelist.htm", "");
    auto& form = run.start_and_run();
    run.drive.windows.open = {"HOLLOWMERE"};
    run.ui.answer_with = [&](const tk::ScriptedBackend::Box&) {
        run.ui.advance(1200);  // two ticks of Timer1 while the run waits
        run.drive.windows.open.clear();
        return tk::Answer::Ok;
    };
    run.ui.click("Command4");
    EXPECT_EQ(run.manifest_downloads(), 2);
    EXPECT_EQ(form.updatedone, 0);
    run.ui.advance(500);
    EXPECT_EQ(run.manifest_downloads(), 3);
    EXPECT_EQ(form.updatedone, 1);
}

// press triggers the Label7 handler directly. Within 2000 ms only one further download follows,
// and updatedone stays at the 1 set by the first run.
TEST(SecondTry, CheckAgainRunsOnceAndLeavesUpdatedoneAlone) {
    UpdaterRun run;
    run.drive.write("c:\\program\\filelist.htm", "");
    auto& form = run.start_and_run();
    form.press("Label7");
    run.ui.advance(2000);
    EXPECT_EQ(run.manifest_downloads(), 2);
    EXPECT_EQ(form.updatedone, 1);
}

}  // namespace
}  // namespace updater_test
