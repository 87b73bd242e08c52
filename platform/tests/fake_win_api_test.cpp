// The scripted stand-in behaves as the real routines do where the programs
// depend on it: buffer rules, enumeration ends, result codes, downloads.
#include "platform/fake_win_api.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/error.h"

namespace plat {
namespace {

// The token call's result is ignored, so each case is judged only by what GetUserProfileDirectoryA
// returns and writes.
BOOL ask_profile(FakeWinApi& api, char* buffer, DWORD* size) {
    HANDLE token = 0;
    api.OpenProcessToken(api.GetCurrentProcess(), TOKEN_QUERY, &token);
    return api.GetUserProfileDirectoryA(token, buffer, size);
}

TEST(FakeWinApiProfile, BufferRuleTokenFailureAndMissingLibrary) {
    FakeWinApi api;
    // The path is 3 + 251 = 254 characters, and with its terminator it exactly fills the 255-byte
    // buffer.
    api.profile = "c:\\" + std::string(251, 'p');  // 254 characters
    char buffer[255];
    DWORD size = sizeof buffer;
    EXPECT_NE(ask_profile(api, buffer, &size), 0);
    EXPECT_EQ(std::string(buffer), api.profile);

    // Now 255 characters need 256 bytes. The call fails, reports 256 in size, and leaves the
    // buffer as it was.
    api.profile += "q";
    // The buffer is zeroed so that the check of buffer[0] proves nothing was written.
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    size = sizeof buffer;
    EXPECT_EQ(ask_profile(api, buffer, &size), 0);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(buffer[0], '\0');

    api.profile = "c:\\home\\ann";
    // A failing token also gives 0 and writes nothing, even though the profile would fit.
    api.token_fails = true;
    size = sizeof buffer;
    EXPECT_EQ(ask_profile(api, buffer, &size), 0);
    EXPECT_EQ(buffer[0], '\0');

    // With the routines missing, the call throws rt::RuntimeError number 53 instead of returning.
    api.routines_missing = true;
    try {
        ask_profile(api, buffer, &size);
        FAIL() << "expected error 53";
    } catch (const rt::RuntimeError& error) {
        EXPECT_EQ(error.number(), 53);
    }
}

// ".longername" is 11 characters. A size of 11 leaves no room for the terminator and gives
// ERROR_MORE_DATA, while 12 succeeds. Index 3 is past the three keys.
TEST(FakeWinApiKeys, EnumerationEndsAtTheEndAnErrorOrALongName) {
    FakeWinApi api;
    api.keys = {".doc", ".longername", ".rtf"};
    char name[260];
    const auto at = [&](DWORD index, DWORD size) {
        return api.RegEnumKeyExA(HKEY_CLASSES_ROOT, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(at(0, 260), ERROR_SUCCESS);
    EXPECT_STREQ(name, ".doc");
    EXPECT_EQ(at(1, 11), ERROR_MORE_DATA);
    EXPECT_EQ(at(1, 12), ERROR_SUCCESS);
    EXPECT_EQ(at(3, 260), ERROR_NO_MORE_ITEMS);
    // From index 1 on, index 7 included, enumeration returns enum_error. Index 0 still succeeds.
    api.enum_error_at = 1;
    api.enum_error = 5;
    EXPECT_EQ(at(0, 260), ERROR_SUCCESS);
    EXPECT_EQ(at(1, 260), 5);
    EXPECT_EQ(at(7, 260), 5);
}

// Extensions are matched in lower case, so ".DOC" and "test.Doc" both find ".doc". FindExecutableA
// returns 42 with the program, returns the scripted code for .wpd, and returns 31 for an extension
// that has nothing. find_calls keeps every path as given, failures included.
TEST(FakeWinApiShell, TypeNamesAndProgramsByLowercaseExtension) {
    FakeWinApi api;
    api.type_names[".doc"] = "Word document";
    api.programs[".doc"] = "c:\\office\\winword.exe";
    api.fail_codes[".wpd"] = 3;
    SHFILEINFOA info{};
    EXPECT_NE(api.SHGetFileInfoA(".DOC", 0, &info, 352, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES), 0u);
    EXPECT_STREQ(info.szTypeName, "Word document");
    EXPECT_EQ(api.SHGetFileInfoA(".odt", 0, &info, 352, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES), 0u);

    char result[260];
    EXPECT_EQ(api.FindExecutableA("c:\\cfg\\test.Doc", "", result), 42);
    EXPECT_STREQ(result, "c:\\office\\winword.exe");
    EXPECT_EQ(api.FindExecutableA("c:\\cfg\\test.wpd", "", result), 3);
    EXPECT_EQ(api.FindExecutableA("c:\\cfg\\test.odt", "", result), 31);
    EXPECT_EQ(api.find_calls,
              (std::vector<std::string>{"c:\\cfg\\test.Doc", "c:\\cfg\\test.wpd", "c:\\cfg\\test.odt"}));
}

// on_download is asked first. When it gives nothing, a URL with a body is written through
// write_file and returns S_OK. A URL with neither fails, and only the success writes a file.
TEST(FakeWinApiDownloads, ScriptedAnswerThenBodiesThenFailure) {
    FakeWinApi api;
    std::map<std::string, std::string> written;
    api.write_file = [&](const std::string& file, const std::string& body) { written[file] = body; };
    api.bodies["http://a/list"] = "body";
    api.on_download = [](const std::string& url, const std::string&) -> std::optional<HRESULT> {
        if (url == "http://a/refused") return E_FAIL;
        return std::nullopt;
    };
    EXPECT_EQ(api.URLDownloadToFileA(nullptr, "http://a/list", "c:\\t\\list", 0, nullptr), S_OK);
    EXPECT_EQ(api.URLDownloadToFileA(nullptr, "http://a/refused", "c:\\t\\r", 0, nullptr), E_FAIL);
    EXPECT_EQ(api.URLDownloadToFileA(nullptr, "http://a/none", "c:\\t\\n", 0, nullptr), INET_E_DOWNLOAD_FAILURE);
    EXPECT_EQ(written, (std::map<std::string, std::string>{{"c:\\t\\list", "body"}}));
    EXPECT_EQ(api.downloads, (std::vector<std::string>{"http://a/list", "http://a/refused", "http://a/none"}));
    // DeleteUrlCacheEntryA returns nonzero and only records the URL.
    EXPECT_NE(api.DeleteUrlCacheEntryA("http://a/list"), 0);
    EXPECT_EQ(api.cache_deletes, std::vector<std::string>{"http://a/list"});
}

}  // namespace
}  // namespace plat
