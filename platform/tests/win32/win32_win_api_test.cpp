// The Windows routines as the platform gives them, over file types imported
// into this test's own prefix (file_types.reg).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32_win_api.h"
#include "testsupport/base/temp_folder.h"

namespace plat {
namespace {

// The cast to unsigned char keeps tolower defined for bytes from 0x80 up; only ASCII letters
// change.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class Win32WinApiTest : public ::testing::Test {
protected:
    rt::PathSpace paths = rt::PathSpace::from_environment();
    Win32WinApi api{paths};

    // Every key name of the class root, in the order given, and the code
    // that ended the enumeration.
    std::vector<std::string> class_keys(LONG* end) {
        std::vector<std::string> keys;
        // Ends on the first result other than ERROR_SUCCESS and stores it in *end. The
        // ERROR_MORE_DATA code for a name over 255 characters would also end the list there.
        for (DWORD index = 0;; ++index) {
            char name[256];
            DWORD size = sizeof name;
            const LONG result = api.RegEnumKeyExA(HKEY_CLASSES_ROOT, index, name, &size, nullptr, nullptr, nullptr,
                                                  nullptr);
            if (result != ERROR_SUCCESS) {
                *end = result;
                return keys;
            }
            // On success, size is the name's length without its terminating NUL.
            EXPECT_EQ(size, std::string(name).size());
            keys.emplace_back(name);
        }
    }
};

TEST_F(Win32WinApiTest, EnumeratesTheClassRootInCaseInsensitiveOrderThen259) {
    LONG end = 0;
    const auto keys = class_keys(&end);
    EXPECT_EQ(end, ERROR_NO_MORE_ITEMS);
    for (const char* imported : {".hwmdoc", ".HWMRTF", "HwmTest.Document"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), imported), keys.end()) << imported;
    std::vector<std::string> folded;
    for (const auto& key : keys) folded.push_back(lower(key));
    // is_sorted allows equal neighbours, so names that differ only in case may come in either
    // order.
    EXPECT_TRUE(std::is_sorted(folded.begin(), folded.end()));
}

TEST_F(Win32WinApiTest, AShortNameBufferIs234AndAnotherKeyIsAnInvalidHandle) {
    LONG end = 0;
    const auto keys = class_keys(&end);
    const auto at = std::find(keys.begin(), keys.end(), ".hwm-a-type-name-longer-than-thirty-two");
    ASSERT_NE(at, keys.end());
    // Eight bytes are too few for the long imported name, so that index gives ERROR_MORE_DATA
    // (234).
    char name[8];
    DWORD size = sizeof name;
    EXPECT_EQ(api.RegEnumKeyExA(HKEY_CLASSES_ROOT, static_cast<DWORD>(at - keys.begin()), name, &size, nullptr,
                                nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    size = sizeof name;
    // 0x80000001 is HKEY_CURRENT_USER, a root other than the class root, which this enumeration
    // refuses.
    EXPECT_EQ(api.RegEnumKeyExA(0x80000001u, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_HANDLE);
}

TEST_F(Win32WinApiTest, TypeNamesComeFromTheRegisteredClass) {
    SHFILEINFOA info{};
    // With SHGFI_USEFILEATTRIBUTES the file need not exist, and 0x80 is FILE_ATTRIBUTE_NORMAL.
    // Only the extension decides the type name.
    ASSERT_NE(api.SHGetFileInfoA("letter.hwmdoc", 0x80, &info, sizeof info, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES),
              0u);
    EXPECT_STREQ(info.szTypeName, "Hollowmere Test Document");
    // Callers pass the record's size of the platform they were written for,
    // smaller than ours with its padding: the name comes all the same.
    SHFILEINFOA sized_for_their_platform{};
    ASSERT_NE(api.SHGetFileInfoA(".hwmdoc", 0, &sized_for_their_platform, 352,
                                 SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES),
              0u);
    EXPECT_STREQ(sized_for_their_platform.szTypeName, "Hollowmere Test Document");
    // Wine names a class without a name after the extension, as "<ext> file".
    SHFILEINFOA unnamed{};
    api.SHGetFileInfoA("x.hwmrtf", 0x80, &unnamed, sizeof unnamed, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES);
    // Only a difference from the named class is checked, so any wording for the unnamed class
    // passes.
    EXPECT_STRNE(unnamed.szTypeName, "Hollowmere Test Document");
}

TEST_F(Win32WinApiTest, FindExecutableGivesTheOpeningProgramOrTheFailureCode) {
    testbase::TempFolder tmp;
    const std::string document = tmp.write("letter.hwmdoc", "x");
    const std::string unregistered = tmp.write("letter.zzqx", "x");
    char result[MAX_PATH] = {};
    // As with the shell's start codes, a value above 32 is success, and result then holds the
    // program's path.
    EXPECT_GT(api.FindExecutableA(document.c_str(), nullptr, result), 32);
    EXPECT_EQ(lower(result), "c:\\hwmtest\\writer.exe");
    EXPECT_EQ(api.FindExecutableA(unregistered.c_str(), nullptr, result), SE_ERR_NOASSOC);
    // 2 is the file-not-found code, for a missing file in a folder that exists.
    EXPECT_EQ(api.FindExecutableA((tmp.root() + "\\missing.hwmdoc").c_str(), nullptr, result), 2);
    // Windows says 3 for a file in a missing folder; Wine says 2.
    const auto in_missing_folder = api.FindExecutableA((tmp.root() + "\\none\\x.hwmdoc").c_str(), nullptr, result);
    EXPECT_TRUE(in_missing_folder == 2 || in_missing_folder == 3) << in_missing_folder;
}

TEST_F(Win32WinApiTest, TheProfileFolderAndItsBufferContract) {
    HANDLE token = 0;
    ASSERT_NE(api.OpenProcessToken(api.GetCurrentProcess(), TOKEN_QUERY, &token), 0);
    char small[4];
    DWORD size = sizeof small;
    // A buffer that is too small gives 0 and leaves the needed length in size, which the next line
    // requires to exceed 4.
    EXPECT_EQ(api.GetUserProfileDirectoryA(token, small, &size), 0);
    ASSERT_GT(size, sizeof small);
    std::string profile(size, '\0');
    EXPECT_NE(api.GetUserProfileDirectoryA(token, profile.data(), &size), 0);
    // The returned size includes the terminating NUL, so the string is cut at the first NUL.
    profile.resize(profile.find('\0'));
    EXPECT_TRUE(std::filesystem::is_directory(profile)) << profile;
    EXPECT_EQ(lower(profile.substr(0, 9)), "c:\\users\\");
    api.CloseHandle(token);
}

TEST_F(Win32WinApiTest, DownloadsWithoutADownloaderFail) {
    // The fixture's api is built from the path space alone, and this call is expected to give
    // INET_E_DOWNLOAD_FAILURE.
    EXPECT_EQ(api.URLDownloadToFileA(nullptr, "http://127.0.0.1:1/x", "c:\\x", 0, nullptr),
              INET_E_DOWNLOAD_FAILURE);
}

}  // namespace
}  // namespace plat
