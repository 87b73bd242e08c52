// The window and its start-up: last year's folder on the left, the program
// folder on the right, or a picture over the window when they are missing.
#include <gtest/gtest.h>

#include "copier_run.h"
#include "toolkit/builtin_pictures.h"

namespace {

using copier_test::CopierRun;
using copier_test::kLastYear;
using copier_test::kProgramFolder;
using copier_test::kWorking;

using Names = std::vector<std::string>;

// The built-in picture's raw bytes, copied into a string so they can be written as file contents;
// the "jpeg" cases write them as 3.jpg.
std::string jpeg_bytes() {
    const tk::Picture p = tk::sunset_picture();
    return std::string(reinterpret_cast<const char*>(p.data), p.size);
}

// The whole tab order is compared as one list, so adding, dropping or reordering any control fails
// the test; focus must land on the first entry.
TEST(CopierWindow, FocusStartsOnDrive1AndFollowsTheTabOrder) {
    CopierRun run;
    run.start();
    Names order;
    for (const tk::Control* c : run.form().tab_order()) order.push_back(c->name());
    EXPECT_EQ(order, (Names{"Drive1", "Dir1", "Drive2", "Dir2", "Command1", "Command2", "File1"}));
    ASSERT_NE(run.form().focus(), nullptr);
    EXPECT_EQ(run.form().focus()->name(), "Drive1");
}

// The caption is compared character for character, and item 2 ends with "\r" alone instead of
// "\r\n", so the expected text has to keep it.
TEST(CopierWindow, LoadSetsTheInstructionsWithTheirLoneCarriageReturn) {
    CopierRun run;
    run.start();
    EXPECT_EQ(run["Label5"].caption(),
              "1.  On the above left (FROM) go to the location of last year's client files.\r\n"
              "      Files to be copied will automatically appear in the white box if found.\r\n"
              "      Files will appear in the white box\r\n"
              "2.  On the above right (TO), select where you want your 2020 client files\r\n"
              "      to be located.\r"
              "3.  Click the COPY button\r\n\r\n"
              "When you click COPY, any client files (which end with the file extension HWM) are copied from the "
              "location at left to the new location at right.   No files are deleted.");
}

// One start-up case: the files present before start, then the drive, folders, File1 list and
// Image1 state expected afterwards. The lambda at the instantiation makes name the test's suffix.
struct StartCase {
    const char* name;
    bool last_year;            // c:\2019 Hollowmere exists with a.hwm, B.HWM, notes.txt
    bool program_folder;       // the program folder exists
    std::string working;       // holds w.hwm
    std::string picture;       // "3.jpg" in the working folder: "", "jpeg" or "junk"
    std::string drive;         // both drive lists afterwards
    std::string dir1;
    Names file1;
    std::string dir2;
    std::string image;         // "" for Image1 untouched, else the origin of its picture over the window
};

class CopierStart : public testing::TestWithParam<StartCase> {};

TEST_P(CopierStart, ShowsTheDefaultFoldersOrTheFallbackPicture) {
    const StartCase& c = GetParam();
    CopierRun run;
    if (c.last_year) {
        run.write(kLastYear + "\\a.hwm", "a");
        run.write(kLastYear + "\\B.HWM", "b");
        run.write(kLastYear + "\\notes.txt", "n");
    }
    // w.hwm is written to the working folder in every case, so a File1 that falls back to that
    // folder shows exactly this one file.
    run.write(c.working + "\\w.hwm", "w");
    if (c.picture == "jpeg") run.write(c.working + "\\3.jpg", jpeg_bytes());
    if (c.picture == "junk") run.write(c.working + "\\3.jpg", "not a picture");
    run.start(c.working, c.program_folder);

    EXPECT_TRUE(run.ui.boxes.empty()) << "start-up shows no message on any path";
    EXPECT_TRUE(run.ui.shown());
    EXPECT_FALSE(run.form().ended());
    // Both drive lists must show the same drive, and File1 must follow Dir1's path.
    EXPECT_EQ(run["Drive1"].drive(), c.drive);
    EXPECT_EQ(run["Drive2"].drive(), c.drive);
    EXPECT_EQ(run["Dir1"].path(), c.dir1);
    EXPECT_EQ(run["File1"].path(), c.dir1);
    EXPECT_EQ(run["File1"].items(), c.file1);
    EXPECT_EQ(run["Dir2"].path(), c.dir2);

    // Image1 always holds a picture and is visible. Untouched, it keeps its icon in a 480 by 480
    // box at left 6180. Over the window it starts 800 above the top, so for a 7000 by 5000 form it
    // is 7000 wide and 5800 tall.
    const tk::Control& image = run["Image1"];
    ASSERT_TRUE(image.picture().has_value());
    EXPECT_TRUE(image.visible());
    if (c.image.empty()) {
        EXPECT_EQ(image.picture()->origin, "icon");
        EXPECT_EQ(image.left(), 6180);
        EXPECT_EQ(image.top(), 0);
        EXPECT_EQ(image.width(), 480);
        EXPECT_EQ(image.height(), 480);
    } else {
        EXPECT_EQ(image.picture()->origin, c.image);
        EXPECT_EQ(image.left(), 0);
        EXPECT_EQ(image.top(), -800);
        EXPECT_EQ(image.width(), run.form().width());
        EXPECT_EQ(image.height(), run.form().height() + 800);
        EXPECT_GT(image.width(), run.form().scale_width()) << "the outer width, frame included";
    }
}

// With last year's folder present, only a.hwm and B.HWM are listed, so notes.txt is left out and
// the case of HWM does not matter. A 3.jpg is then ignored. Without that folder, Dir1 and Dir2
// fall back to the working folder. A readable 3.jpg then covers the window, while junk gives the
// icon over the window instead. A missing program folder also covers the window with the icon. A
// working folder on d: moves both drive lists to d:.
INSTANTIATE_TEST_SUITE_P(
    Folders, CopierStart,
    testing::Values(
        StartCase{"last_year_folder_present", true, true, kWorking, "jpeg", "c:", kLastYear, {"a.hwm", "B.HWM"},
                  kProgramFolder, ""},
        StartCase{"last_year_folder_missing", false, true, kWorking, "", "c:", kWorking, {"w.hwm"}, kWorking, "icon"},
        StartCase{"missing_with_picture", false, true, kWorking, "jpeg", "c:", kWorking, {"w.hwm"}, kWorking, "3.jpg"},
        StartCase{"missing_picture_is_no_picture", false, true, kWorking, "junk", "c:", kWorking, {"w.hwm"}, kWorking,
                  "icon"},
        StartCase{"program_folder_missing", true, false, kWorking, "", "c:", kLastYear, {"a.hwm", "B.HWM"}, kWorking,
                  "icon"},
        StartCase{"working_folder_on_another_drive", true, true, "d:\\work", "", "d:", kLastYear, {"a.hwm", "B.HWM"},
                  kProgramFolder, ""},
        StartCase{"missing_on_another_drive", false, true, "d:\\work", "jpeg", "d:", "d:\\work", {"w.hwm"}, "d:\\work",
                  "3.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
