// The installed copier under Wine, in its folder "C:\Hollowmere 2020": one
// click on COPY copies last year's client files from "c:\2019 Hollowmere"
// into its own folder, byte for byte, and nothing else; keys act on the
// control clicked last, and Esc ends it whatever has the focus.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "titles.h"
#include "wine_test.h"

namespace e2e::wine {
namespace {

namespace fs = std::filesystem;

// Both the install target and the folder the copier is started in, so copies land beside the
// program.
const std::string kCopierFolder = "C:\\Hollowmere 2020";
// The source folder, filled anew before each test.
const std::string kLastYear = "C:\\2019 Hollowmere";
// "COPY": 3360, 3555, 1590 x 465 twips.
constexpr x::Point kCopyButton = x::centre_of_twips(3360, 3555, 1590, 465);
// The lists, below their rows: left 585 / 3360, top 1380 / 3030 twips.
constexpr x::Point kDir1 = x::centre_of_twips(585, 2500, 2565, 300);
// Works out to (314, 176) pixels: (3360 + 2715/2) / 15 and (2500 + 300/2) / 15.
constexpr x::Point kDir2 = x::centre_of_twips(3360, 2500, 2715, 300);
// Works out to (124, 276) pixels.
constexpr x::Point kFile1 = x::centre_of_twips(585, 4000, 2565, 300);

class CopierUnderWine : public WineTest {
protected:
    void SetUp() override {
        WineTest::SetUp();
        if (HasFatalFailure()) return;
        // Order matters: the base setup must succeed, the program must be staged, and the prefix
        // must exist before anything is installed or written into drive c.
        WINE_SKIP_UNLESS_STAGED(kPrograms / kCopierFile);
        make_prefix();
        install_in_prefix(kPrograms / kCopierFile, kCopierFolder + "\\" + kCopierFile);
        for (const auto& [name, bytes] : kClientFiles) last_year(name, bytes);
    }

    void last_year(const std::string& name, const std::string& bytes) const {
        // The name may hold a subfolder, as "archive/Old.hwm" does; the path is taken under the
        // prefix's drive c.
        testbase::write_file((prefix().on_drive_c(kLastYear) / name).string(), bytes);
    }
    fs::path copied(const std::string& name) const { return prefix().on_drive_c(kCopierFolder) / name; }

    // Started from its own folder, as a user would start it.
    x::WindowId start_copier() {
        // The copier_ pointer keeps the started process for the running() and wait_for_exit()
        // checks.
        copier_ = &start(kCopierFolder + "\\" + kCopierFile, {}, {}, prefix().on_drive_c(kCopierFolder));
        return wait_for_wine_window(kCopierTitle);
    }
    void expect_client_files_copied() const {
        for (const auto& [name, bytes] : kClientFiles) {
            // Exact byte equality also proves a longer file already there was replaced, not
            // overwritten in place.
            EXPECT_EQ(read_file(copied(name)), bytes) << name;
            EXPECT_EQ(read_file(prefix().on_drive_c(kLastYear) / name), bytes) << name << " changed in the source";
        }
    }

    // The three cases are a large file with control bytes, a file that replaces a longer existing
    // copy, and a name with a comma, a space and an upper-case extension. The last one's length of
    // 10 keeps its leading NUL byte, which building from a plain C string would cut off.
    inline static const std::vector<std::pair<std::string, std::string>> kClientFiles = {
        {"Adams.hwm", std::string("client one\r\n") + std::string(5000, '\x01')},
        {"Baker.hwm", "client two, this year's copy replaced"},
        {"Smith, Ann.HWM", std::string("\0\xff\x7f binary", 10)},
    };
    Process* copier_ = nullptr;
};

TEST_F(CopierUnderWine, CopiesLastYearsClientFilesIntoItsOwnFolder) {
    // Decoys with another extension and in a subfolder must stay behind.
    last_year("notes.txt", "not a client file");
    last_year("x.hwmx", "its short name ends in .HWM");
    last_year("archive/Old.hwm", "in a subfolder");
    // This stale copy is longer than the new Baker.hwm, so leftover tail bytes would make the
    // comparison fail.
    testbase::write_file(copied("Baker.hwm").string(), "an older copy that is longer than the new one");

    const x::WindowId window = start_copier();
    ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
    expect_client_area_of(window, 6660, 6210);
    EXPECT_TRUE(keep_settled_screenshot(window, "windows-copier.png"));

    x::click(window, kCopyButton.x, kCopyButton.y);
    const x::WindowId success = wait_for_wine_window("Success");
    ASSERT_FALSE(success.empty()) << "no box titled \"Success\"";
    EXPECT_TRUE(x::windows_titled("Unable to copy files").empty());
    expect_client_files_copied();
    // Both the subfolder and its file at the top level are checked, so neither a recursive nor a
    // flattened copy passes.
    for (const char* name : {"notes.txt", "x.hwmx", "archive", "Old.hwm"})
        EXPECT_FALSE(fs::exists(copied(name))) << name << " was copied";

    x::press_key(success, "Return");
    EXPECT_TRUE(x::wait_until_no_window("Success", kWineWindow));
    // Closing the box must leave the copier running with its window open.
    EXPECT_TRUE(copier_->running()) << "the copier ended after copying";
    EXPECT_FALSE(x::windows_titled(kCopierTitle).empty()) << "the copier's window closed after copying";
}

// A click moves the focus; Tab moves it on in tab order (from Dir2 to COPY),
// and Return or Space then press the button.
class CopierKeysOnCopy : public CopierUnderWine, public testing::WithParamInterface<const char*> {};

TEST_P(CopierKeysOnCopy, TabFromTheTargetListThenTheKeyCopies) {
    const x::WindowId window = start_copier();
    ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
    x::click(window, kDir2.x, kDir2.y);
    x::press_key(window, "Tab");
    x::press_key(window, GetParam());
    const x::WindowId success = wait_for_wine_window("Success");
    ASSERT_FALSE(success.empty()) << "no box titled \"Success\" after Tab and " << GetParam();
    expect_client_files_copied();
    x::press_key(success, "Return");
}

// xdotool key names; Space is spelled "space".
INSTANTIATE_TEST_SUITE_P(Keys, CopierKeysOnCopy, testing::Values("Return", "space"));

struct FocusCase {
    std::string name;
    x::Point at;
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class CopierEscape : public CopierUnderWine, public testing::WithParamInterface<FocusCase> {};

TEST_P(CopierEscape, EndsTheProgramWhicheverControlHasTheFocus) {
    const x::WindowId window = start_copier();
    ASSERT_FALSE(window.empty()) << "the copier's window did not appear";
    x::click(window, GetParam().at.x, GetParam().at.y);
    x::press_key(window, "Escape");
    EXPECT_TRUE(copier_->wait_for_exit(kWineWindow).has_value()) << "Esc did not end the copier";
    // The copier folder holds no client file before the test, so Adams.hwm there means a copy
    // happened.
    EXPECT_FALSE(fs::exists(copied("Adams.hwm"))) << "Esc copied";
}

// Test names come from FocusCase::name.
INSTANTIATE_TEST_SUITE_P(Controls, CopierEscape,
                         testing::Values(FocusCase{"Dir1", kDir1}, FocusCase{"Dir2", kDir2},
                                         FocusCase{"File1", kFile1}),
                         [](const testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e::wine
