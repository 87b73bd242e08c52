/*
 * Tests the mapping between Windows-style drive paths and native folders. A fixture builds a
 * temporary tree with drives c:, d: and e:, where e: lies inside c:, and moves into c:\home\ann.
 * Table-driven tests then check to_native, locate, as_written, to_windows, the current drive and
 * folder, and reading the drive map from the environment. Case-insensitive lookups run against
 * files whose names differ only in case. Expected errors are checked by the number a RuntimeError
 * carries, not by its text.
 */
#include "runtime/path_space.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "runtime/error.h"
#include "test_support.h"

namespace rt {
namespace {

using testing::EnvironmentVariable;
using testing::TempFolder;
using testing::WorkingFolder;

// c: and d: are folders of a temporary tree, e: is a drive mounted inside
// c:, and the working folder is c:\home\ann.
class PathSpaceTest : public ::testing::Test {
protected:
    // Returns a bool so it can run as a member initializer. Members are built in declaration
    // order, so tmp exists first, and these folders exist before cwd moves into c/home/ann.
    static bool make_tree(const TempFolder& root) {
        for (const char* folder : {"c/home/ann", "c/mnt", "d/data", "outside"})
            std::filesystem::create_directories(root / folder);
        return true;
    }
    TempFolder tmp;
    bool tree = make_tree(tmp);
    // The roots are given in mixed forms: 'C' in upper case with a trailing slash. Later tests
    // expect the drive listed as 'c' and root_of('C') without the slash. Because e:'s root lies
    // inside c:'s, to_windows has to pick the longest matching root.
    PathSpace paths{{{'C', tmp / "c/"}, {'d', tmp / "d"}, {'e', tmp / "c/mnt"}}};
    WorkingFolder cwd{tmp / "c/home/ann"};
};

struct ToNativeCase {
    const char* windows;
    // When native is nullptr, the call must throw and error holds the number it must carry.
    const char* native;  // below the temporary tree; nullptr when an error is expected
    int error = 0;
};

class ToNativeTest : public PathSpaceTest, public ::testing::WithParamInterface<ToNativeCase> {};

TEST_P(ToNativeTest, MapsWindowsPathsIntoTheDriveFolders) {
    const auto& c = GetParam();
    // A case either maps to tmp/native, or it must throw a RuntimeError with the expected number.
    // A call that returns normally is reported as a failure.
    if (c.native != nullptr) {
        EXPECT_EQ(paths.to_native(c.windows), tmp / c.native) << c.windows;
    } else {
        try {
            paths.to_native(c.windows);
            ADD_FAILURE() << c.windows << " should fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.windows;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToNativeTest,
    ::testing::Values(ToNativeCase{"c:\\a\\b.txt", "c/a/b.txt"}, ToNativeCase{"C:/a/b", "c/a/b"},
                      ToNativeCase{"c:\\a\\\\b\\", "c/a/b"}, ToNativeCase{"c:\\", "c"}, ToNativeCase{"c:/", "c"},
                      ToNativeCase{"D:\\Data\\Mixed Case.TXT", "d/data/Mixed Case.TXT"},
                      ToNativeCase{"e:\\x", "c/mnt/x"},
                      // drive-relative: the working folder on the current drive, else the root
                      ToNativeCase{"c:", "c/home/ann"}, ToNativeCase{"c:notes.txt", "c/home/ann/notes.txt"},
                      ToNativeCase{"d:notes.txt", "d/notes.txt"},
                      // root of the current drive
                      ToNativeCase{"\\top\\f", "c/top/f"}, ToNativeCase{"\\", "c"},
                      // relative to the working folder
                      ToNativeCase{"rel\\f.txt", "c/home/ann/rel/f.txt"}, ToNativeCase{".", "c/home/ann"},
                      ToNativeCase{"..", "c/home"}, ToNativeCase{".\\a\\.\\b", "c/home/ann/a/b"},
                      // ".." never climbs above a drive root
                      ToNativeCase{"..\\..\\..\\..\\x", "c/x"}, ToNativeCase{"c:\\a\\..\\..\\b", "c/b"},
                      ToNativeCase{"d:\\data\\.\\x\\..\\y", "d/data/y"}, ToNativeCase{"e:\\..\\y", "c/mnt/y"},
                      // errors
                      ToNativeCase{"z:\\x", nullptr, kPathNotFound}, ToNativeCase{"z:", nullptr, kPathNotFound},
                      ToNativeCase{"", nullptr, kBadFileName}));

// Names are looked up without regard to case, as on Windows. Below c:\:
// App\app.dll, App\Readme.TXT and App\readme.txt (differing only in case),
// App\Sub\, and a file "Mnt" beside the folder "mnt".
class ExistingCaseTest : public PathSpaceTest, public ::testing::WithParamInterface<ToNativeCase> {
protected:
    // Runs after the base fixture's members are built, so tmp and the drive folders already exist.
    static bool make_files(const TempFolder& root) {
        std::filesystem::create_directories(root / "c/App/Sub");
        for (const char* file : {"c/App/app.dll", "c/App/Readme.TXT", "c/App/readme.txt", "c/Mnt"})
            testing::write_file(root / file, "x");
        return true;
    }
    bool files = make_files(tmp);
};

TEST_P(ExistingCaseTest, ResolvesEachNameAgainstWhatExists) {
    const auto& c = GetParam();
    EXPECT_EQ(paths.to_native(c.windows), tmp / c.native) << c.windows;
}

// The lookup's own answer to whether the path exists is the one a look at
// the path would give, so a caller need not look again.
TEST_P(ExistingCaseTest, LocateSaysWhetherThePathFoundExists) {
    const auto& c = GetParam();
    // locate returns both the resolved path and whether it exists, found in the same lookup.
    const PathSpace::Located found = paths.locate(c.windows);
    EXPECT_EQ(found.path, tmp / c.native) << c.windows;
    std::error_code ec;
    // symlink_status makes a dangling link count as existing. The error_code overload keeps a
    // missing path from throwing.
    EXPECT_EQ(found.exists, std::filesystem::exists(std::filesystem::symlink_status(found.path, ec))) << c.windows;
}

// "c:\MNT" matches neither "mnt" nor "Mnt" exactly, so the first in byte order wins: 'M' sorts
// before 'm', giving c/Mnt. In "c:\app\APP.DLL\x", the file app.dll is still matched, and x is
// kept as given.
INSTANTIATE_TEST_SUITE_P(
    Table, ExistingCaseTest,
    ::testing::Values(ToNativeCase{"c:\\APP\\APP.DLL", "c/App/app.dll"},
                      ToNativeCase{"c:\\app\\sub", "c/App/Sub"},
                      ToNativeCase{"C:/aPp/SuB/", "c/App/Sub"},
                      ToNativeCase{"c:\\App\\app.dll", "c/App/app.dll"},
                      // the exact name wins; without one, the first in byte order
                      ToNativeCase{"c:\\app\\readme.txt", "c/App/readme.txt"},
                      ToNativeCase{"c:\\app\\Readme.TXT", "c/App/Readme.TXT"},
                      ToNativeCase{"c:\\app\\README.TXT", "c/App/Readme.TXT"},
                      ToNativeCase{"c:\\mnt", "c/mnt"}, ToNativeCase{"c:\\MNT", "c/Mnt"},
                      // new names as given, below the existing folders
                      ToNativeCase{"c:\\APP\\New.Dll", "c/App/New.Dll"},
                      ToNativeCase{"c:\\app\\None\\SUB", "c/App/None/SUB"},
                      ToNativeCase{"c:\\app\\APP.DLL\\x", "c/App/app.dll/x"},
                      // relative and collapsed paths resolve the same way
                      ToNativeCase{"..\\..\\APP\\.\\sub\\..\\App.dll", "c/App/app.dll"},
                      ToNativeCase{"\\..\\..\\app", "c/App"}),
    [](const auto& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. The index keeps the names distinct, for example "c:\APP\APP.DLL" becomes
        // c__APP_APP_DLL_0.
        for (char ch : std::string(info.param.windows)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name + "_" + std::to_string(info.index);
    });

// As written looks nothing up: each name stays as given, whatever exists.
TEST_F(PathSpaceTest, AsWrittenKeepsEveryName) {
    std::filesystem::create_directories(tmp / "c/App");
    testing::write_file(tmp / "c/App/app.dll", "x");
    // APP.DLL keeps its case even though app.dll exists. Yet "." and ".." below are still
    // collapsed.
    EXPECT_EQ(paths.as_written("c:\\APP\\APP.DLL"), tmp / "c/APP/APP.DLL");
    EXPECT_EQ(paths.as_written("c:\\App\\.\\x\\..\\app.dll"), tmp / "c/App/app.dll");
    EXPECT_EQ(testing::error_of([&] { paths.as_written("z:\\x"); }), kPathNotFound);
}

TEST_F(PathSpaceTest, EmbeddedNulIsABadFileName) {
    try {
        // Built with an explicit length of 6 so the NUL after 'a' stays in the string. The
        // C-string constructor would stop at it.
        paths.to_native(std::string("c:\\a\0b", 6));
        FAIL() << "should fail";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kBadFileName);
    }
}

TEST_F(PathSpaceTest, ToWindowsUsesTheLongestRootAndBackslashes) {
    struct Case {
        std::string native;
        const char* windows;  // nullptr: 76
    };
    // c/mntx maps under c: rather than e:, so a root only matches when a separator follows it.
    // tmp/cx lies under no root and must fail.
    const Case cases[] = {
        {tmp / "c", "c:\\"},
        {tmp / "c/", "c:\\"},
        {tmp / "c/home/ann", "c:\\home\\ann"},
        {tmp / "c/home//ann/", "c:\\home\\ann"},
        {tmp / "d/data/Report.TXT", "d:\\data\\Report.TXT"},
        {tmp / "c/mnt", "e:\\"},
        {tmp / "c/mnt/x", "e:\\x"},
        {tmp / "c/mntx", "c:\\mntx"},
        {tmp / "cx", nullptr},
        {tmp / "outside", nullptr},
    };
    for (const auto& c : cases) {
        if (c.windows != nullptr) {
            EXPECT_EQ(paths.to_windows(c.native), c.windows) << c.native;
        } else {
            try {
                paths.to_windows(c.native);
                ADD_FAILURE() << c.native << " should fail";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), kPathNotFound) << c.native;
            }
        }
    }
}

TEST_F(PathSpaceTest, CurrentDriveAndFolderFollowTheWorkingFolder) {
    EXPECT_EQ(paths.current_drive(), 'c');
    EXPECT_EQ(paths.current_folder(), "c:\\home\\ann");
    {
        WorkingFolder in_d(tmp / "d/data");
        EXPECT_EQ(paths.current_drive(), 'd');
        EXPECT_EQ(paths.current_folder(), "d:\\data");
        EXPECT_EQ(paths.to_native("\\x"), tmp / "d/x");
        EXPECT_EQ(paths.to_native("c:x"), tmp / "c/x");
        EXPECT_EQ(paths.to_native("d:x"), tmp / "d/data/x");
    }
    {
        // The innermost drive holding the working folder is the current one.
        WorkingFolder in_e(tmp / "c/mnt");
        EXPECT_EQ(paths.current_drive(), 'e');
        // ".." from e:'s root stays at c/mnt, even though c: holds its native parent.
        EXPECT_EQ(paths.to_native(".."), tmp / "c/mnt");
    }
}

// With no drive holding the working folder, the current drive falls back to c. Plain relative
// names resolve natively against the working folder. Root-relative and c:-relative ones go to c:'s
// root instead.
TEST_F(PathSpaceTest, WorkingFolderOutsideEveryDriveResolvesNatively) {
    WorkingFolder outside(tmp / "outside");
    EXPECT_EQ(paths.current_drive(), 'c');
    EXPECT_EQ(paths.to_native("sub\\f.txt"), tmp / "outside/sub/f.txt");
    EXPECT_EQ(paths.to_native("\\f.txt"), tmp / "c/f.txt");
    EXPECT_EQ(paths.to_native("c:f.txt"), tmp / "c/f.txt");
}

TEST_F(PathSpaceTest, DrivesAndRoots) {
    EXPECT_EQ(paths.drives(), (std::vector<char>{'c', 'd', 'e'}));
    EXPECT_EQ(paths.root_of('C'), tmp / "c");
    try {
        paths.root_of('q');
        FAIL() << "q: is not mapped";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kPathNotFound);
    }
}

TEST(PathSpaceDefault, DriveCIsTheNativeRoot) {
    // With no map given, c: is the native root, and ".." at "/" stays at "/".
    PathSpace paths;
    EXPECT_EQ(paths.to_native("c:\\usr\\lib"), "/usr/lib");
    EXPECT_EQ(paths.to_native("c:\\"), "/");
    EXPECT_EQ(paths.to_native("c:\\.."), "/");
    EXPECT_EQ(paths.to_windows("/usr/lib/"), "c:\\usr\\lib");
    EXPECT_EQ(paths.to_windows("/"), "c:\\");
}

TEST(WithTrailingBackslash, EndsTheFolderWithOneBackslash) {
    struct Case {
        const char* folder;
        const char* joined;
    };
    const Case cases[] = {
        {"c:\\a", "c:\\a\\"},
        {"c:\\", "c:\\"},
        {"", "\\"},
    };
    // An empty folder still gets one backslash.
    for (const auto& c : cases) EXPECT_EQ(with_trailing_backslash(c.folder), c.joined) << c.folder;
}

TEST(PathSpaceEnvironment, ReadsTheDriveMap) {
    struct Case {
        std::optional<std::string> setting;
        std::vector<std::pair<char, std::string>> roots;
    };
    // Entries are separated by ';' and read as letter=absolute folder. Letters are lowercased and
    // a trailing slash is dropped. When the setting is unset, empty or yields nothing valid, the
    // map is just c: to "/".
    const Case cases[] = {
        {std::nullopt, {{'c', "/"}}},
        {"", {{'c', "/"}}},
        {"c=/srv/c;D=/media/d/", {{'c', "/srv/c"}, {'d', "/media/d"}}},
        // entries that are not letter=absolute folder are left out
        {"c=/srv/c;;cd=/x;e=relative;f", {{'c', "/srv/c"}}},
        {"nonsense", {{'c', "/"}}},
    };
    for (const auto& c : cases) {
        // nullopt stands for an unset variable, as the failure message shows.
        EnvironmentVariable setting("HWM_DRIVES", c.setting);
        PathSpace paths = PathSpace::from_environment();
        std::vector<std::pair<char, std::string>> roots;
        for (char drive : paths.drives()) roots.emplace_back(drive, paths.root_of(drive));
        EXPECT_EQ(roots, c.roots) << c.setting.value_or("(unset)");
    }
}

}  // namespace
}  // namespace rt
