// The profile routines of PosixWinApi: HOME as a Windows path, and the
// buffer contract the programs rely on (255 characters, NUL included).
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "platform/posix_win_api.h"
#include "runtime/path_space.h"
#include "testsupport/base/environment.h"
#include "testsupport/base/temp_folder.h"

namespace plat {
namespace {

using testbase::ScopedEnvironment;
using testbase::TempFolder;

// Members are built in declaration order, so tree exists before paths reads its root, and paths
// exists before api is given it; reordering these fields would hand PosixWinApi an unbuilt path
// space.
class PosixProfile : public ::testing::Test {
protected:
    // c: is the temporary root, so a home "<root>/name" is "c:\name".
    TempFolder tree;
    rt::PathSpace paths{{{'c', tree.root()}}};
    PosixWinApi api{paths};
    ScopedEnvironment env;

    // A home folder whose Windows path has exactly `length` characters.
    std::string home_of_windows_length(std::size_t length) {
        // The probe is the Windows path of a one-letter folder, "c:\h" (4 characters), so a name
        // of length - 4 + 1 letters gives exactly length. Length 254 makes 251 'h's, giving "c:\"
        // plus 251; length 3 makes an empty name, so the home is the root "c:\" itself.
        const std::string probe = paths.to_windows(tree.path("h"));
        return tree.make_folder(std::string(length - probe.size() + 1, 'h'));
    }

    // Opens a query token on the current process, asks for the profile folder, then closes the
    // token. EXPECT rather than ASSERT keeps going after a failed check, so the token is still
    // closed and the call's BOOL still returned; size is passed through both ways.
    BOOL ask(char* buffer, DWORD* size) {
        HANDLE token = 0;
        EXPECT_NE(api.OpenProcessToken(api.GetCurrentProcess(), TOKEN_QUERY, &token), 0);
        EXPECT_NE(token, 0u);
        const BOOL result = api.GetUserProfileDirectoryA(token, buffer, size);
        EXPECT_NE(api.CloseHandle(token), 0);
        return result;
    }
};

TEST_F(PosixProfile, ProfileFitsTheBufferOnlyWithItsNul) {
    struct Case {
        std::size_t windows_length;
        DWORD buffer_size;
        bool fits;
    };
    // A path fits only when its length plus the NUL is at most the buffer size: 254 fits in 255,
    // but 255 does not, because the NUL would need a 256th slot.
    for (const Case c : {Case{254, 255, true}, Case{255, 255, false}, Case{256, 255, false},
                         Case{3, 4, true}, Case{3, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.windows_length) + " in " + std::to_string(c.buffer_size));
        const std::string home = home_of_windows_length(c.windows_length);
        env.set("HOME", home);
        const std::string expected = paths.to_windows(home);
        // Guards the helper: a home of the wrong length would make every later check test the
        // wrong boundary.
        ASSERT_EQ(expected.size(), c.windows_length);

        // The 0x7f fill reaches past the largest size asked (257), so any write in the failing
        // cases, even a lone NUL, shows up as a changed byte.
        std::string buffer(400, '\x7f');
        DWORD size = c.buffer_size;
        const BOOL result = ask(buffer.data(), &size);
        if (c.fits) {
            EXPECT_NE(result, 0);
            EXPECT_EQ(std::string(buffer.c_str()), expected);
        } else {
            EXPECT_EQ(result, 0);
            // On failure size reports the room needed including the NUL, e.g. 256 characters in
            // 255 gives 257.
            EXPECT_EQ(size, c.windows_length + 1);
            EXPECT_EQ(buffer, std::string(400, '\x7f')) << "nothing may be written";
        }
    }
}

TEST_F(PosixProfile, TrailingSlashOfHomeIsDropped) {
    const std::string home = tree.make_folder("ann");
    // Both trailing slashes must go: the answer is "c:\ann", with no backslash at the end.
    env.set("HOME", home + "//");
    char buffer[255];
    DWORD size = sizeof buffer;
    ASSERT_NE(ask(buffer, &size), 0);
    EXPECT_EQ(std::string(buffer), "c:\\ann");
}

TEST_F(PosixProfile, HomeOutsideEveryDriveFails) {
    // This second temporary folder lies outside the c: root, so no drive letter can name it; the
    // call must fail and leave the buffer's text as it was.
    TempFolder elsewhere;
    env.set("HOME", elsewhere.root());
    char buffer[255] = "untouched";
    DWORD size = sizeof buffer;
    EXPECT_EQ(ask(buffer, &size), 0);
    EXPECT_EQ(std::string(buffer), "untouched");
}

TEST(PosixProfileDefaults, WithoutHomeThePasswordDatabaseNamesTheFolder) {
    const passwd* entry = getpwuid(getuid());
    // Skipped when the entry is missing or its folder is not absolute, since only an absolute path
    // maps onto the default c: root.
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/') {
        GTEST_SKIP() << "this user has no home folder in the password database";
    }
    ScopedEnvironment env;
    env.unset("HOME");
    const rt::PathSpace paths;  // c: is "/"
    PosixWinApi api(paths);
    HANDLE token = 0;
    ASSERT_NE(api.OpenProcessToken(api.GetCurrentProcess(), TOKEN_QUERY, &token), 0);
    char buffer[255];
    DWORD size = sizeof buffer;
    // Trailing slashes are trimmed as for HOME, but a bare "/" keeps its one character so it still
    // names the root.
    std::string expected = entry->pw_dir;
    while (expected.size() > 1 && expected.back() == '/') expected.pop_back();
    ASSERT_NE(api.GetUserProfileDirectoryA(token, buffer, &size), 0);
    EXPECT_EQ(std::string(buffer), paths.to_windows(expected));
}

}  // namespace
}  // namespace plat
