/*
 * Tests the folder routines against a temporary drive and the fake Windows API. StripTerminator is
 * checked over a table of inputs. getprogrampaths runs over parameterised profile cases, including
 * profiles at and beyond the buffer size and a refused token, then with routines that cannot be
 * loaded and again with its folder already there. SaveWordProcessorChoice is checked to replace
 * the settings file with one CR LF line.
 */
#include "common/folder_routines.h"

#include <gtest/gtest.h>

#include "platform/fake_win_api.h"
#include "testsupport/temp_drive.h"

namespace {

using common::getprogrampaths;
using common::StripTerminator;

// The length-taking std::string constructor keeps the embedded NULs, which the literals alone
// would cut off.
TEST(StripTerminator, CutsAtTheFirstNul) {
    struct Case {
        std::string input, expected;
    } cases[] = {
        {"abc", "abc"},
        {std::string("\0abc", 4), ""},
        {std::string("abc\0def", 7), "abc"},
        {std::string("abc\0\0\0", 6), "abc"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StripTerminator(c.input), c.expected);
}

struct ProfileCase {
    const char* name;
    std::string profile;          // what the profile routine reports
    bool token_fails;
    std::string expected_userp;   // "" when the routine gave up before setting it
    std::string created;          // folder that must exist afterwards ("" none)
};

class GetProgramPaths : public testing::TestWithParam<ProfileCase> {};

// Only c:\home\ann exists beforehand. `created` is checked only when it is non-empty, so cases
// whose profile folder is absent check only userp.
TEST_P(GetProgramPaths, SetsUserpAndCreatesTheFolder) {
    const auto& c = GetParam();
    testsupport::TempDrive drive;
    drive.make_folder("c:\\home\\ann");
    plat::FakeWinApi api;
    api.profile = c.profile;
    api.token_fails = c.token_fails;
    std::string userp;
    getprogrampaths(api, drive.runtime(), userp);
    EXPECT_EQ(userp, c.expected_userp);
    if (!c.created.empty()) {
        EXPECT_TRUE(drive.exists(c.created)) << c.created;
    }
}

// "c:\home\" padded with x up to `length` characters; for example, 10 gives "c:\home\xx".
std::string long_profile(std::size_t length) {
    std::string p = "c:\\home\\";
    while (p.size() < length) p += 'x';
    return p;
}

// 254 characters plus the NUL fit the 255-character buffer and pass through. At 255, and when the
// token is refused, only "\2020HWMConfig\" remains, and that folder is made at the root of the
// drive.
INSTANTIATE_TEST_SUITE_P(
    Profiles, GetProgramPaths,
    testing::Values(
        ProfileCase{"plain", "c:\\home\\ann", false, "c:\\home\\ann\\2020HWMConfig\\", "c:\\home\\ann\\2020HWMConfig"},
        ProfileCase{"ends_in_backslash", "c:\\", false, "c:\\2020HWMConfig\\", "c:\\2020HWMConfig"},
        ProfileCase{"fits_254", long_profile(254), false, long_profile(254) + "\\2020HWMConfig\\", ""},
        ProfileCase{"too_long_255", long_profile(255), false, "\\2020HWMConfig\\", "c:\\2020HWMConfig"},
        ProfileCase{"token_refused", "c:\\home\\ann", true, "\\2020HWMConfig\\", "c:\\2020HWMConfig"},
        ProfileCase{"profile_missing", "c:\\nobody", false, "c:\\nobody\\2020HWMConfig\\", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure must be swallowed: userp keeps its empty value and no folder appears at the drive's
// root.
TEST(GetProgramPathsFailures, RoutinesThatCannotBeLoadedLeaveUserpEmpty) {
    testsupport::TempDrive drive;
    plat::FakeWinApi api;
    api.routines_missing = true;
    std::string userp;
    EXPECT_NO_THROW(getprogrampaths(api, drive.runtime(), userp));
    EXPECT_EQ(userp, "");
    EXPECT_FALSE(drive.exists("c:\\2020HWMConfig"));
}

// The file written between the runs must survive, which shows the second run neither recreated nor
// emptied the existing folder.
TEST(GetProgramPathsFailures, ASecondRunWithTheFolderPresentGivesTheSameUserp) {
    testsupport::TempDrive drive;
    drive.make_folder("c:\\home\\ann");
    plat::FakeWinApi api;
    std::string first, second;
    getprogrampaths(api, drive.runtime(), first);
    drive.write("c:\\home\\ann\\2020HWMConfig\\keep.txt", "x");
    getprogrampaths(api, drive.runtime(), second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(drive.read("c:\\home\\ann\\2020HWMConfig\\keep.txt"), "x");
}

// Spaces at both ends of the value are kept, the old second line disappears, and an empty value
// still writes CR LF.
TEST(SaveWordProcessorChoice, ReplacesTheFileWithOneLine) {
    testsupport::TempDrive drive;
    auto& runtime = drive.runtime();
    drive.write("c:\\cfg\\hwmwpcheck.txt", "old line\r\nsecond\r\n");
    common::SaveWordProcessorChoice(runtime, "c:\\cfg\\", " c:\\Program Files\\wp.exe ");
    EXPECT_EQ(drive.read("c:\\cfg\\hwmwpcheck.txt"), " c:\\Program Files\\wp.exe \r\n");
    common::SaveWordProcessorChoice(runtime, "c:\\cfg\\", "");
    EXPECT_EQ(drive.read("c:\\cfg\\hwmwpcheck.txt"), "\r\n");
}

}  // namespace
