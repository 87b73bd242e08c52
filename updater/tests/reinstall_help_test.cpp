// Reinstallation and help, before and during a countdown.
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace updater_test {
namespace {

// The exact prompt the Label2 click must raise. Its bare "\r\r" break differs from the "\r\n"
// pairs in the help text, and the comparison is byte for byte.
const std::string kQuestion =
    "Do you want to reinstall the Hollowmere?\r\rThis is only recommended if you are experiencing severe problems.";
// The command line the starter must record when the user confirms: webrelay.exe followed by
// kServer.setupurl.
const std::string kReinstall = "webrelay.exe https://files.test/2020zeruzid/2020vadov.exe";

struct ReinstallCase {
    const char* name;
    tk::Answer answer;
    bool webrelay_missing;
    std::vector<std::string> started;
    bool ends;
};

// Makes gtest print only the case name in failure output instead of the raw struct.
void PrintTo(const ReinstallCase& c, std::ostream* os) { *os << c.name; }

class Reinstall : public testing::TestWithParam<ReinstallCase> {};

// Each case clicks Label2 straight after start, before Timer1's first tick, so the reinstall box
// is the only one that can appear.
TEST_P(Reinstall, StartsWebrelayOnlyOnYesAndFailsSilently) {
    const auto& c = GetParam();
    UpdaterRun run;
    // Even with webrelay.exe marked absent, the case expects the attempt in started but expects
    // the form to stay open.
    if (c.webrelay_missing) run.drive.starter.missing = {"webrelay.exe"};
    run.ui.answer_with = [&](const tk::ScriptedBackend::Box&) { return c.answer; };
    auto& form = run.start();
    run.ui.click("Label2");
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].text, kQuestion);
    EXPECT_EQ(run.ui.boxes[0].title, "Reinstallation of entire program");
    EXPECT_EQ(run.ui.boxes[0].buttons, tk::Buttons::YesNo);
    EXPECT_EQ(run.started(), c.started);
    EXPECT_EQ(form.ended(), c.ends);
    // A surviving form must still do a normal update: an empty manifest plus the 500 ms tick
    // yields exactly one manifest download.
    if (!c.ends) {
        // Still usable: the update run follows as usual.
        run.manifest("");
        run.ui.advance(500);
        EXPECT_EQ(run.manifest_downloads(), 1);
    }
}

// The last argument names each instance after its case, giving suffixes such as /no, /yes and
// /yes_webrelay_missing.
INSTANTIATE_TEST_SUITE_P(
    Answers, Reinstall,
    testing::Values(ReinstallCase{"no", tk::Answer::No, false, {}, false},
                    ReinstallCase{"yes", tk::Answer::Yes, false, {kReinstall}, true},
                    ReinstallCase{"yes_webrelay_missing", tk::Answer::Yes, true, {kReinstall}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With no answer_with set, the recorded answer must be No, so nothing starts and the form stays
// open.
TEST(Reinstall, TheDefaultAnswerIsNo) {
    UpdaterRun run;
    auto& form = run.start();
    run.ui.click("Label2");
    EXPECT_EQ(run.ui.boxes.at(0).answer, tk::Answer::No);
    EXPECT_TRUE(run.started().empty());
    EXPECT_FALSE(form.ended());
}

// The first run at 500 ms finds everything current and starts the countdown. The callback then
// advances 7000 ms while the box is open, so the countdown runs out beneath it. Only the main
// program may be started; the Yes that follows must not add webrelay.
TEST(Reinstall, TheCountdownRunningOutBeneathTheQuestionStartsTheMainApplication) {
    UpdaterRun run;
    run.manifest("");
    auto& form = run.start_and_run();
    run.ui.answer_with = [&](const tk::ScriptedBackend::Box&) {
        run.ui.advance(7000);
        return tk::Answer::Yes;
    };
    run.ui.click("Label2");
    EXPECT_TRUE(form.ended());
    EXPECT_EQ(run.started(), std::vector<std::string>{kMainProgramStart});
}

// The help text uses "\r\n\r\n" paragraph breaks and ends with a trailing space, and it is
// compared exactly.
TEST(Help, ShowsThreeParagraphsUnderItsOwnTitle) {
    UpdaterRun run;
    auto& form = run.start();
    run.ui.click("Label6");
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].title, "Automatic Update Feature");
    EXPECT_EQ(run.ui.boxes[0].buttons, tk::Buttons::Ok);
    EXPECT_EQ(run.ui.boxes[0].text,
              "The Hollowmere has an automatic update feature to look for free updates on our server each time "
              "you run the program.\r\n\r\nThis can ensure that your information is always current.\r\n\r\n"
              "Completely confidential.  No information is sent to Varnelle. ");
    EXPECT_FALSE(form.ended());
}

// Advancing 600 ms inside the callback passes Timer1's 500 ms mark while the help box is still
// open, so the update run happens beneath it.
TEST(Help, TheFirstTickBeneathTheHelpBoxStartsTheRun) {
    UpdaterRun run;
    run.manifest("");
    run.ui.answer_with = [&](const tk::ScriptedBackend::Box&) {
        run.ui.advance(600);
        return tk::Answer::Ok;
    };
    auto& form = run.start();
    run.ui.click("Label6");
    EXPECT_EQ(run.manifest_downloads(), 1);
    // An updatedone of 1 shows that the tick beneath the box counted as the first run.
    EXPECT_EQ(form.updatedone, 1);
}

}  // namespace
}  // namespace updater_test
