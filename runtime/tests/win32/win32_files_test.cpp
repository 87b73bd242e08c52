// Files on Windows: listings by the long names, the replacing copy, the
// platform's error codes as the programs' error numbers.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "runtime/error.h"
#include "runtime/file_system.h"
#include "runtime/path_space.h"
#include "testsupport/base/error_of.h"
#include "win32_errors.h"
#include "win32_test_folder.h"

namespace rt {
namespace {

using testbase::error_of;
using testbase::read_file;
using testing::Win32Folder;
using Names = std::vector<std::string>;

class Win32Files : public ::testing::Test {
protected:
    // fs is built from paths, so paths must stay declared first; members are built in declaration
    // order.
    PathSpace paths = PathSpace::from_environment();
    FileSystem fs{paths};
    Win32Folder tmp;

    // Every entry, hidden ones and temporary files included.
    Names all_entries() const {
        // Reads the folder with std::filesystem rather than fs, so entries the runtime leaves out
        // of its listings still show.
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.root()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Win32Files, ListingsMatchLongNamesAndLeaveHiddenAndSystemFilesOut) {
    // "x.hwmx" has a short name ending in .HWM, which the platform's own
    // pattern search would match.
    for (const char* name : {"b.hwm", "A.HWM", "x.hwmx", "hidden.hwm", "system.hwm", "a long name.hwm"})
        tmp.write(name, "x");
    // Hidden and system files must stay out of list_files even when the pattern matches them.
    tmp.add_attributes("hidden.hwm", FILE_ATTRIBUTE_HIDDEN);
    tmp.add_attributes("system.hwm", FILE_ATTRIBUTE_SYSTEM);
    // A folder whose name fits *.hwm must appear only in list_folders.
    tmp.make_folder("folder.hwm");
    tmp.make_folder("hidden folder");
    tmp.add_attributes("hidden folder", FILE_ATTRIBUTE_HIDDEN);

    // Matching and sorting ignore case: A.HWM fits *.hwm, and "a long name.hwm" comes first
    // because a blank sorts before the dot of "a.hwm"; in byte order A.HWM would lead.
    EXPECT_EQ(fs.list_files(tmp.root(), "*.hwm"), (Names{"a long name.hwm", "A.HWM", "b.hwm"}));
    // An empty pattern lists every visible plain file, x.hwmx included.
    EXPECT_EQ(fs.list_files(tmp.root(), ""), (Names{"a long name.hwm", "A.HWM", "b.hwm", "x.hwmx"}));
    EXPECT_EQ(fs.list_folders(tmp.root()), (Names{"folder.hwm"}));
    EXPECT_EQ(error_of([&] { fs.list_files(tmp.at("missing"), "*"); }), kPathNotFound);
}

TEST_F(Win32Files, CopyReplacesTheTargetThroughATemporaryFileBesideIt) {
    const std::string from = tmp.write("from.hwm", "new bytes");
    const std::string to = tmp.write("to.hwm", "old");
    fs.file_copy(from, to);
    EXPECT_EQ(read_file(to), "new bytes");
    fs.file_copy(from, tmp.at("fresh.hwm"));
    EXPECT_EQ(read_file(tmp.at("fresh.hwm")), "new bytes");
    fs.file_copy(from, from);  // onto itself: the same bytes
    EXPECT_EQ(read_file(from), "new bytes");
    // No temporary file is left beside the targets after the three copies.
    EXPECT_EQ(all_entries(), (Names{"fresh.hwm", "from.hwm", "to.hwm"}));
}

TEST_F(Win32Files, AFailedCopyLeavesTheTargetIntactAndNoTemporaryFile) {
    const std::string from = tmp.write("from.hwm", "new");
    const std::string read_only = tmp.write("read-only.hwm", "kept");
    tmp.add_attributes("read-only.hwm", FILE_ATTRIBUTE_READONLY);
    tmp.make_folder("a folder");

    // A read-only target or a folder as target is an access error; a missing source is
    // kFileNotFound, and a missing target folder kPathNotFound.
    EXPECT_EQ(error_of([&] { fs.file_copy(from, read_only); }), kPathFileAccess);
    EXPECT_EQ(error_of([&] { fs.file_copy(from, tmp.at("a folder")); }), kPathFileAccess);
    EXPECT_EQ(error_of([&] { fs.file_copy(tmp.at("missing.hwm"), tmp.at("x.hwm")); }), kFileNotFound);
    EXPECT_EQ(error_of([&] { fs.file_copy(from, tmp.at("no folder\\x.hwm")); }), kPathNotFound);
    // The failed copy must not have touched the read-only target's contents.
    EXPECT_EQ(read_file(read_only), "kept");
    SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_NORMAL);
    // all_entries shows temporary files too, so this proves none were left behind.
    EXPECT_EQ(all_entries(), (Names{"a folder", "from.hwm", "read-only.hwm"}));
}

TEST_F(Win32Files, LengthExistenceAndFolders) {
    tmp.write("five.txt", "12345");
    // file_len gives the size in bytes: "12345" is 5.
    EXPECT_EQ(fs.file_len(tmp.at("five.txt")), 5);
    EXPECT_EQ(error_of([&] { fs.file_len(tmp.at("none.txt")); }), kFileNotFound);
    EXPECT_TRUE(fs.file_exists(tmp.at("five.txt")));
    // folder_exists is false for a path that names a file.
    EXPECT_FALSE(fs.folder_exists(tmp.at("five.txt")));
    fs.make_folder(tmp.at("made"));
    EXPECT_TRUE(fs.folder_exists(tmp.at("made")));
    // make_folder refuses an existing folder and makes no missing parent: none\made fails as
    // kPathNotFound.
    EXPECT_EQ(error_of([&] { fs.make_folder(tmp.at("made")); }), kPathFileAccess);
    EXPECT_EQ(error_of([&] { fs.make_folder(tmp.at("none\\made")); }), kPathNotFound);
}

// code is the platform's error code and number the runtime error number it must become;
// missing_means_folder changes how a not-found file is read.
struct CodeCase {
    unsigned long code;
    bool missing_means_folder;
    int number;
};

class Win32ErrorNumbers : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Win32ErrorNumbers, AreTheNumbersOfTheSameFailuresOnLinux) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(win32::error_number_from_code(c.code, c.missing_means_folder), c.number) << c.code;
}

// ERROR_FILE_NOT_FOUND alone maps two ways: kFileNotFound, or kPathNotFound when
// missing_means_folder is set. Access, sharing and already-exists failures all become
// kPathFileAccess; both disk-full codes become kDiskFull.
INSTANTIATE_TEST_SUITE_P(Codes, Win32ErrorNumbers,
                         ::testing::Values(CodeCase{ERROR_FILE_NOT_FOUND, false, kFileNotFound},
                                           CodeCase{ERROR_FILE_NOT_FOUND, true, kPathNotFound},
                                           CodeCase{ERROR_PATH_NOT_FOUND, false, kPathNotFound},
                                           CodeCase{ERROR_ACCESS_DENIED, false, kPathFileAccess},
                                           CodeCase{ERROR_SHARING_VIOLATION, false, kPathFileAccess},
                                           CodeCase{ERROR_ALREADY_EXISTS, false, kPathFileAccess},
                                           CodeCase{ERROR_DISK_FULL, false, kDiskFull},
                                           CodeCase{ERROR_HANDLE_DISK_FULL, false, kDiskFull},
                                           CodeCase{ERROR_INVALID_NAME, false, kBadFileName},
                                           CodeCase{ERROR_FILENAME_EXCED_RANGE, false, kBadFileName},
                                           CodeCase{ERROR_NOT_READY, false, kDeviceUnavailable}));

TEST(Win32PathSpace, PathsAreThePlatformsOwn) {
    const PathSpace paths = PathSpace::from_environment();
    Win32Folder tmp;
    EXPECT_EQ(paths.to_native("c:\\a\\b.txt"), "c:\\a\\b.txt");
    // Forward slashes become backslashes and dots are resolved: c:/a/./x/../b.txt drops ./ and
    // cancels x/.., giving c:\a\b.txt.
    EXPECT_EQ(paths.to_native("c:/a/./x/../b.txt"), "c:\\a\\b.txt");
    EXPECT_EQ(paths.to_windows("c:\\a\\b.txt"), "c:\\a\\b.txt");
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(tmp.root());
    // A relative name resolves against the process's current folder, here the temporary one.
    EXPECT_EQ(paths.to_native("rel.txt"), tmp.at("rel.txt"));
    // _stricmp compares without case, since the reported folder may differ in case from root().
    EXPECT_TRUE(_stricmp(paths.current_folder().c_str(), tmp.root().c_str()) == 0) << paths.current_folder();
    std::filesystem::current_path(saved);
    EXPECT_EQ(error_of([&] { paths.to_native(""); }), kBadFileName);
}

}  // namespace
}  // namespace rt
