// The seven buttons that save the choice.
#include <gtest/gtest.h>

#include "selector_run.h"

namespace {

using namespace selector_test;

// One product button's save: the extension is registered with its program before start-up and the
// button is pressed. Then the settings file and the single confirmation are checked.
struct ProductSaveCase {
    const char* name;
    std::string key;      // "" registers nothing
    std::string program;
    std::string button;
    std::string file;     // the settings file afterwards
    std::string message;
};

class ProductSave : public testing::TestWithParam<ProductSaveCase> {};

// The earlier two-line settings file is replaced, not appended to: afterwards it holds just the
// saved value and CRLF, and the form has ended.
TEST_P(ProductSave, WritesOneLineConfirmsAndEnds) {
    const auto& c = GetParam();
    SelectorRun run;
    run.drive.write(kSettings, "c:\\earlier\\choice.exe\r\nsecond line\r\n");
    if (!c.key.empty()) run.type(c.key, "Document", c.program);
    auto& form = run.start();
    // The button must already be enabled, either by the scan's product test or, for Command13,
    // without any scan hit.
    ASSERT_TRUE(run.enabled(c.button));
    run.ui.click(c.button);
    EXPECT_EQ(run.drive.read(kSettings), c.file);
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].text, c.message);
    EXPECT_EQ(run.ui.boxes[0].title, kTitle);
    EXPECT_EQ(run.ui.boxes[0].buttons, tk::Buttons::Ok);
    EXPECT_TRUE(form.ended());
}

// Capital letters on purpose: the scan lowercases the path before looking for winword, so Command3
// is still enabled.
const std::string kWord = "c:\\Program Files\\Office\\WINWORD.EXE";

// Traces: soffice.exe under OpenOffice holds "open" but not "swriter", so only Command5 is
// enabled. wordpad_not_found registers nothing and leaves wr1 empty, yet Command13 still saves it,
// leaving a bare CRLF. doc_program_untrimmed shows Command10 saving its caption with both spaces
// kept, which doubles the spaces in the message.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ProductSave,
    testing::Values(
        ProductSaveCase{"word", ".doc", kWord, "Command3", kWord + "\r\n",
                        "The Hollowmere will now use Microsoft Word for viewing and printing."},
        ProductSaveCase{"wordperfect", ".wpd", "c:\\Corel\\wpwin.exe", "Command4", "c:\\Corel\\wpwin.exe\r\n",
                        "The Hollowmere will now use WordPerfect for viewing and printing."},
        ProductSaveCase{"libreoffice", ".odt", "c:\\lo\\swriter.exe", "Command11", "c:\\lo\\swriter.exe\r\n",
                        "The Hollowmere will now use LibreOffice for viewing and printing."},
        ProductSaveCase{"openoffice", ".odt", "c:\\OpenOffice\\soffice.exe", "Command5",
                        "c:\\OpenOffice\\soffice.exe\r\n",
                        "The Hollowmere will now use OpenOffice for viewing and printing."},
        ProductSaveCase{"wordpad", ".rtf", "c:\\Windows\\write.exe", "Command13", "c:\\Windows\\write.exe\r\n",
                        "The Hollowmere will now use WordPad (works on Windows 10 only) for viewing and printing."},
        ProductSaveCase{"wordpad_not_found", "", "", "Command13", "\r\n",
                        "The Hollowmere will now use WordPad (works on Windows 10 only) for viewing and printing."},
        ProductSaveCase{"doc_program_untrimmed", ".doc", " c:\\my apps\\editor.exe ", "Command10",
                        " c:\\my apps\\editor.exe \r\n",
                        "The Hollowmere will now use  c:\\my apps\\editor.exe  for viewing and printing."}),
    [](const auto& info) { return std::string(info.param.name); });

// This matches Command10's refusal text character for character, including the two spaces after
// each full stop.
const std::string kSorry =
    "Sorry, nothing available.  If on the cloud, try using your cloud software such as Synch or Office365 Quick "
    "Repair to re-establish local file associations.";

// Each refused caption is clicked twice to show that the refusal repeats. The result is two Sorry
// boxes, the form still open, and the settings file left as it was or still missing.
TEST(Command10Save, UnavailableOrBlankSavesNothingAndStays) {
    struct Case {
        const char* name;
        std::string caption;
        std::optional<std::string> earlier;  // the settings file before; none: missing
    };
    const Case cases[] = {
        {"unavailable_missing_file", "Unavailable", std::nullopt},
        {"unavailable_earlier_choice", "Unavailable", "c:\\wp\\writer.exe\r\n"},
        {"blanks", "   ", "c:\\wp\\writer.exe\r\n"},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SelectorRun run;
        if (c.earlier) run.drive.write(kSettings, *c.earlier);
        auto& form = run.start();
        // The caption is set after start(); nothing is registered, so the scan leaves it alone.
        run.control("Command10").set_caption(c.caption);
        run.ui.click("Command10");
        run.ui.click("Command10");
        EXPECT_EQ(run.ui.texts(), (std::vector<std::string>{kSorry, kSorry})) << c.name;
        EXPECT_EQ(run.ui.boxes[0].title, kTitle);
        EXPECT_FALSE(form.ended()) << c.name;
        EXPECT_EQ(run.drive.exists(kSettings), c.earlier.has_value()) << c.name;
        if (c.earlier) {
            EXPECT_EQ(run.drive.read(kSettings), *c.earlier) << c.name;
        }
    }
}

// The check is an exact comparison, so a leading space makes the caption neither "Unavailable" nor
// blank. It is saved and the form ends.
TEST(Command10Save, OtherSpellingsOfUnavailableAreSaved) {
    SelectorRun run;
    auto& form = run.start();
    run.control("Command10").set_caption(" Unavailable");
    run.ui.click("Command10");
    EXPECT_EQ(run.drive.read(kSettings), " Unavailable\r\n");
    EXPECT_TRUE(form.ended());
}

TEST(ClearPreferences, WithoutAnRtfProgramSavesNothing) {
    // Both an empty and an all-space dp count as blank, so Command9 only shows its message. No
    // settings file is created and the window stays.
    for (const std::string dp : {"", "   "}) {
        SelectorRun run;
        auto& form = run.start();
        form.dp = dp;
        run.ui.click("Command9");
        EXPECT_EQ(run.ui.texts(),
                  std::vector<std::string>{"You have no word processor that has a file association with RTF files."});
        EXPECT_FALSE(run.drive.exists(kSettings));
        EXPECT_FALSE(form.ended());
    }
}

// Command9 writes dp, here the .rtf program with its trailing space kept. It never ends the form,
// so it can be pressed again. Command3 then overwrites the file with Word's path and ends the
// form. The three boxes are two from Command9 and one confirmation.
TEST(ClearPreferences, SavesTheRtfProgramAndStaysThenAProductWins) {
    SelectorRun run;
    run.type(".doc", "Word Document", kWord);
    run.type(".rtf", "Rich Text", "c:\\Program Files\\Write Pad\\wordpad.exe ");
    auto& form = run.start();
    run.ui.click("Command9");
    EXPECT_EQ(run.drive.read(kSettings), "c:\\Program Files\\Write Pad\\wordpad.exe \r\n");
    EXPECT_EQ(run.ui.boxes.back().text, "The default Windows printer handling Rich Text Files (RTF) will now be "
                                        "used.\r\rc:\\Program Files\\Write Pad\\wordpad.exe ");
    EXPECT_EQ(run.ui.boxes.back().title, kTitle);
    EXPECT_FALSE(form.ended());
    EXPECT_TRUE(run.enabled("Command3"));
    run.ui.click("Command9");
    run.ui.click("Command3");
    EXPECT_EQ(run.drive.read(kSettings), kWord + "\r\n");
    EXPECT_EQ(run.ui.boxes.size(), 3u);
    EXPECT_TRUE(form.ended());
}

// One save failure: the button pressed, and whether the config folder is absent or the settings
// file is read-only.
struct SaveErrorCase {
    const char* name;
    std::string button;
    bool missing_folder;  // else a read-only settings file
};

class SaveError : public testing::TestWithParam<SaveErrorCase> {};

// Both causes land in ShowSaveError: one plain box naming the settings file's full path, and the
// form stays open.
TEST_P(SaveError, ShowsTheFilesPathAndTheWindowStays) {
    const auto& c = GetParam();
    SelectorRun run(/*make_profile=*/!c.missing_folder);
    if (!c.missing_folder) {
        run.drive.write(kSettings, "c:\\earlier.exe\r\n");
        run.drive.set_read_only(kSettings);
    }
    auto& form = run.start();
    // The values that the scan would have found.
    form.ww1 = form.wr1 = kWord;
    // Nothing was registered, so Command3 is enabled by hand, and Command10 is given a caption
    // that passes its refusal check.
    run.control("Command3").set_enabled(true);
    run.control("Command10").set_caption(kWord);
    run.ui.click(c.button);
    EXPECT_EQ(run.ui.texts(), std::vector<std::string>{
                                  "Unable to save settings for this word processor.  If this error continues, please "
                                  "delete the file " + kSettings + " and retry."});
    EXPECT_EQ(run.ui.boxes[0].title, kTitle);
    EXPECT_FALSE(run.ui.boxes[0].error);
    EXPECT_FALSE(form.ended());
    if (c.missing_folder) {
        // Nothing is left in the way: once the folder exists the save goes through.
        run.drive.make_folder(kConfig);
        run.ui.click(c.button);
        EXPECT_EQ(run.drive.read(kSettings), kWord + "\r\n");
        EXPECT_TRUE(form.ended());
    } else {
        // The read-only file keeps its earlier content.
        EXPECT_EQ(run.drive.read(kSettings), "c:\\earlier.exe\r\n");
    }
}

// Command9 is left out because it has no trap; its failure is tested separately below.
INSTANTIATE_TEST_SUITE_P(
    Causes, SaveError,
    testing::Values(SaveErrorCase{"word_read_only_file", "Command3", false},
                    SaveErrorCase{"word_missing_folder", "Command3", true},
                    SaveErrorCase{"wordpad_read_only_file", "Command13", false},
                    SaveErrorCase{"command10_read_only_file", "Command10", false},
                    SaveErrorCase{"command10_missing_folder", "Command10", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a trap, the read-only file's error reaches the platform. It shows an error box titled
// kTitle whose text contains 75, after which the form has ended.
TEST(ClearPreferences, ASaveErrorIsThePlatformsToReport) {
    SelectorRun run;
    run.drive.write(kSettings, "c:\\earlier.exe\r\n");
    run.drive.set_read_only(kSettings);
    run.type(".rtf", "Rich Text", "c:\\Windows\\write.exe");
    auto& form = run.start();
    run.ui.click("Command9");
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_TRUE(run.ui.boxes[0].error);
    EXPECT_EQ(run.ui.boxes[0].title, kTitle);
    EXPECT_NE(run.ui.boxes[0].text.find("75"), std::string::npos);
    EXPECT_TRUE(form.ended());
}

}  // namespace
