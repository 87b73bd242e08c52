// RegEnumKeyExA over the class root of PosixWinApi: the ".ext" keys of the
// globs2 files of the XDG data folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mime_globs.h"
#include "platform/posix_win_api.h"
#include "runtime/path_space.h"
#include "testsupport/base/environment.h"
#include "testsupport/base/temp_folder.h"

namespace plat {
namespace {

using testbase::ScopedEnvironment;
using testbase::TempFolder;

// keys holds names in index order; end is the first code other than ERROR_SUCCESS, which stops the
// walk.
struct Enumeration {
    std::vector<std::string> keys;
    LONG end = ERROR_SUCCESS;
};

// Each index gets a fresh name buffer of buffer_size. class_name starts as "class" and written as
// {7,7}, so the checks prove that every successful call cleared them to an empty class and a zero
// time.
Enumeration enumerate(WinApi& api, DWORD buffer_size = 260) {
    Enumeration result;
    for (DWORD index = 0;; ++index) {
        std::string name(buffer_size, '\0');
        DWORD size = buffer_size;
        char class_name[260] = "class";
        DWORD class_size = sizeof class_name;
        FILETIME written{7, 7};
        const LONG code = api.RegEnumKeyExA(HKEY_CLASSES_ROOT, index, name.data(), &size, nullptr,
                                            class_name, &class_size, &written);
        if (code != ERROR_SUCCESS) {
            result.end = code;
            return result;
        }
        // On success size is the count of characters written without the NUL, so it must equal the
        // string length.
        EXPECT_EQ(size, std::string(name.c_str()).size());
        EXPECT_STREQ(class_name, "");
        EXPECT_EQ(written.dwLowDateTime, 0u);
        EXPECT_EQ(written.dwHighDateTime, 0u);
        result.keys.emplace_back(name.c_str());
    }
}

class RegisteredTypes : public ::testing::Test {
protected:
    TempFolder tree;
    rt::PathSpace paths{{{'c', tree.root()}}};
    ScopedEnvironment env;

    void use_data_folders(const std::string& home, const std::string& dirs) {
        env.set("XDG_DATA_HOME", home);
        env.set("XDG_DATA_DIRS", dirs);
    }
};

// Home's folder is read first, and an empty entry ("::") and a missing folder are passed over.
// Duplicates are folded ignoring case, keeping the first spelling seen (".Doc", ".zed"). ".tar.gz"
// stays whole, and a trailing ":cs" flag field is allowed.
TEST_F(RegisteredTypes, KeysOfAllDataFoldersDedupedAndInRegistryOrder) {
    tree.write("home/mime/globs2",
               "# comment\n"
               "50:text/x-user:*.Doc\n"
               "50:text/x-user:*.zed\n");
    tree.write("first/mime/globs2",
               "80:application/msword:*.doc\n"  // the user's ".Doc" comes first
               "50:text/x-a:*.abc\n"
               "50:text/x-b:*.x_y\n"
               "50:text/x-c:*.xa\n"
               "50:application/x-tar:*.tar.gz\n");
    tree.write("second/mime/globs2",
               "50:text/x-d:*.ZED\n"
               "50:text/x-e:*.Bcd:cs\n");
    use_data_folders(tree.path("home"), tree.path("first") + "::" + tree.path("missing") + ":" +
                                            tree.path("second"));
    PosixWinApi api(paths);
    const Enumeration found = enumerate(api);
    // Uppercase comparison: '_' sorts after the letters, as the registry has it.
    EXPECT_EQ(found.keys, (std::vector<std::string>{".abc", ".Bcd", ".Doc", ".tar.gz", ".xa", ".x_y", ".zed"}));
    EXPECT_EQ(found.end, ERROR_NO_MORE_ITEMS);
}

TEST_F(RegisteredTypes, DataHomeDefaultsToTheLocalShareOfHome) {
    tree.write("ann/.local/share/mime/globs2", "50:text/x-user:*.mine\n");
    env.set("HOME", tree.path("ann"));
    // With XDG_DATA_HOME unset, the user folder becomes HOME plus ".local/share".
    env.unset("XDG_DATA_HOME");
    env.set("XDG_DATA_DIRS", tree.path("none"));
    PosixWinApi api(paths);
    EXPECT_EQ(enumerate(api).keys, std::vector<std::string>{".mine"});
}

TEST_F(RegisteredTypes, MalformedLinesAreSkipped) {
    // Only four lines survive: ".good"; ".crlf" once its CR is dropped; ".flagged" despite a field
    // after the flags; and ".last", which has no line end. Every other line lacks a field, has a
    // non-numeric weight, a type without '/', a wildcard, class or non-"*." glob, an empty
    // extension, a backslash, a NUL or stray bytes.
    std::string text =
        "50:text/x-good:*.good\n"
        "no colons at all\n"
        "#50:text/x-comment:*.comment\n"
        "50:text/x-short\n"
        "x5:text/x-weight:*.weight\n"
        "50:notatype:*.notype\n"
        "50:text/x-wild:*.w*ld\n"
        "50:text/x-wild:*.w?\n"
        "50:text/x-class:*.[ch]\n"
        "50:text/x-name:Makefile\n"
        "50:text/x-prefix:README*\n"
        "50:text/x-empty:*.\n"
        "50:text/x-slash:*.a\\b\n"
        "\n"
        "50:text/x-crlf:*.crlf\r\n"
        "50:text/x-flags:*.flagged:cs:extra\n";
    // The explicit length 21 keeps the embedded NUL; the plain C-string constructor would stop at
    // it and drop "in\n".
    text += std::string("50:text/x-bin:*.b\0in\n", 21);
    text += "\xff\xfe\x01\x02:\x03/\x04:*.\x05\n";
    text += "50:text/x-last:*.last";  // no final line end
    tree.write("home/mime/globs2", text);
    use_data_folders(tree.path("home"), tree.path("none"));
    PosixWinApi api(paths);
    EXPECT_EQ(enumerate(api).keys,
              (std::vector<std::string>{".crlf", ".flagged", ".good", ".last"}));
}

TEST_F(RegisteredTypes, NoGlobsFilesGiveAnEmptyRoot) {
    use_data_folders(tree.path("none1"), tree.path("none2"));
    PosixWinApi api(paths);
    const Enumeration found = enumerate(api);
    EXPECT_TRUE(found.keys.empty());
    EXPECT_EQ(found.end, ERROR_NO_MORE_ITEMS);
}

TEST_F(RegisteredTypes, NameThatDoesNotFitEndsTheEnumerationWithMoreData) {
    tree.write("home/mime/globs2", "50:text/x-a:*.abc\n50:text/x-b:*.bcdefgh\n50:text/x-c:*.cd\n");
    use_data_folders(tree.path("home"), tree.path("none"));
    PosixWinApi api(paths);
    // ".bcdefgh" has 8 characters: it needs a buffer of 9.
    Enumeration found = enumerate(api, 8);
    EXPECT_EQ(found.keys, std::vector<std::string>{".abc"});
    EXPECT_EQ(found.end, ERROR_MORE_DATA);

    found = enumerate(api, 9);
    EXPECT_EQ(found.keys, (std::vector<std::string>{".abc", ".bcdefgh", ".cd"}));
    EXPECT_EQ(found.end, ERROR_NO_MORE_ITEMS);

    // A direct call with a buffer too small must report ERROR_MORE_DATA and leave the caller's
    // text unchanged.
    char name[8] = "keep";
    DWORD size = sizeof name;
    EXPECT_EQ(api.RegEnumKeyExA(HKEY_CLASSES_ROOT, 1, name, &size, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    EXPECT_STREQ(name, "keep");
}

// A registry key name holds at most 255 characters: a longer extension is
// no key at all, and the keys after it are still listed.
TEST_F(RegisteredTypes, NameNoRegistryCouldHoldIsSkipped) {
    // The dot plus 254 'b's is 255 characters, the limit, so that key is kept. The ".a" keys with
    // 254 'x's (256 characters) and with 300 'y's are dropped, and ".doc" after them is still
    // listed. MAX_PATH keeps the buffer from being the limit.
    const std::string longest(254, 'b');  // ".bbb...": 255 characters
    tree.write("home/mime/globs2", "50:text/x-a:*.a\n"
                                   "50:text/x-long:*.a" + std::string(254, 'x') + "\n"
                                   "50:text/x-longer:*.a" + std::string(300, 'y') + "\n"
                                   "50:text/x-longest:*." + longest + "\n"
                                   "50:application/msword:*.doc\n");
    use_data_folders(tree.path("home"), tree.path("none"));
    PosixWinApi api(paths);
    const Enumeration found = enumerate(api, MAX_PATH);
    EXPECT_EQ(found.keys, (std::vector<std::string>{".a", "." + longest, ".doc"}));
    EXPECT_EQ(found.end, ERROR_NO_MORE_ITEMS);
}

TEST(RegistryOrder, ComparesCharactersAsUppercase) {
    // Uppercase comparison gives ".ABC" before ".ABD", and ".Z" before "._" since 'Z' is 0x5A and
    // '_' is 0x5F. A prefix comes first, and names equal apart from case are neither less than the
    // other.
    EXPECT_TRUE(registry_name_less(".abc", ".ABD"));
    EXPECT_TRUE(registry_name_less(".Z", "._"));
    EXPECT_TRUE(registry_name_less(".a", ".a1"));
    EXPECT_FALSE(registry_name_less(".DOC", ".doc"));
    EXPECT_FALSE(registry_name_less(".doc", ".DOC"));
}

}  // namespace
}  // namespace plat
