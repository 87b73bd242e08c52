#include "runtime/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "runtime/error.h"
#include "runtime/replacing_file.h"
#include "test_support.h"
#include "testsupport/base/killed_replacement.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;
using testing::entries_of;

using testing::error_of;

// c: is a temporary folder.
class FileSystemTest : public ::testing::Test {
protected:
    TempFolder tmp;
    PathSpace paths{{{'c', tmp.path()}}};
    FileSystem files{paths};
};

TEST_F(FileSystemTest, CopyReplacesTheTargetAndKeepsTheModeBits) {
    // Larger than one copy buffer, and not a multiple of it.
    std::string bytes((3 << 20) + 123, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
    write_file(tmp / "src/data.hwm", bytes, 0750);
    write_file(tmp / "dst/data.hwm", "earlier");
    files.file_copy("c:\\src\\data.hwm", "c:\\dst\\data.hwm");
    EXPECT_EQ(read_file(tmp / "dst/data.hwm"), bytes);
    struct stat st {};
    ASSERT_EQ(stat((tmp / "dst/data.hwm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(entries_of(tmp / "dst"), std::vector<std::string>{"data.hwm"});
}

// A new target appears whole, with the source's mode bits (also those the
// process's umask would take away), and nothing else beside it.
TEST_F(FileSystemTest, CopyCreatesANewTarget) {
    struct Case {
        std::size_t size;
        mode_t mode;
    };
    const Case cases[] = {{0, 0644}, {1, 0600}, {(2 << 20) + 5, 0750}, {4096, 0777}, {70000, 0666}};
    const mode_t mask = umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, mode " + std::to_string(c.mode));
        fs::remove_all(tmp / "dst");
        const std::string bytes(c.size, 'q');
        write_file(tmp / "src/a.hwm", bytes, c.mode);
        fs::create_directories(tmp / "dst");
        files.file_copy("c:\\src\\a.hwm", "c:\\dst\\b.hwm");
        EXPECT_EQ(read_file(tmp / "dst/b.hwm"), bytes);
        struct stat st {};
        ASSERT_EQ(stat((tmp / "dst/b.hwm").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(entries_of(tmp / "dst"), std::vector<std::string>{"b.hwm"});
    }
    umask(mask);
}

// Copies one after another into one folder, as the copier makes them: a
// file of the target's name in another case is replaced, never doubled,
// also when another process made it between two copies or put another
// folder at the target folder's path (its parent renamed), and whether or
// not the folder's names were let go of between copies (as while the
// program waits for its user).
TEST_F(FileSystemTest, CopiesIntoAFolderFindTargetsOfOtherCase) {
    for (const bool forget_between : {false, true}) {
        SCOPED_TRACE(forget_between ? "names let go of between copies" : "names kept");
        for (const char* name : {"a.hwm", "b.hwm", "c.hwm", "d.hwm", "e.hwm"}) write_file(tmp / "src/" + name, name);
        write_file(tmp / "out/dst/A.HWM", "earlier");
        const auto copy = [&](const char* name) {
            files.file_copy(std::string("c:\\SRC\\") + name, std::string("c:\\out\\dst\\") + name);
            if (forget_between) paths.forget_folder_names();
        };
        copy("a.hwm");  // existing in other case
        copy("b.hwm");  // new
        write_file(tmp / "out/dst/C.Hwm", "made by another process");
        copy("c.hwm");
        fs::remove(tmp / "out/dst/b.hwm");
        write_file(tmp / "out/dst/B.hwm", "made again by another process");
        copy("b.hwm");
        fs::rename(tmp / "out", tmp / "old");
        write_file(tmp / "out/dst/D.HWM", "a new folder at the same path");
        copy("d.hwm");
        copy("e.hwm");
        const std::pair<const char*, std::vector<std::string>> folders[] = {
            {"old/dst", {"A.HWM", "B.hwm", "C.Hwm"}}, {"out/dst", {"D.HWM", "e.hwm"}}};
        for (const auto& [folder, names] : folders) {
            EXPECT_EQ(entries_of(tmp / folder), names);
            for (const std::string& name : names) {
                std::string copied = name;  // each holds its source's name in lower case
                for (char& ch : copied) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                EXPECT_EQ(read_file(tmp / folder + "/" + name), copied) << folder << "/" << name;
            }
        }
        fs::remove_all(tmp / "old");
        fs::remove_all(tmp / "out");
    }
}

// The temporary file must fit wherever the target's name fits: 255 bytes
// is the longest name most file systems take.
TEST_F(FileSystemTest, CopyToTheLongestNameAFolderTakes) {
    const std::string name = std::string(251, 'n') + ".hwm";
    write_file(tmp / "src/" + name, "new");
    write_file(tmp / "dst/" + name, "earlier");
    files.file_copy("c:\\src\\" + name, "c:\\dst\\" + name);
    EXPECT_EQ(read_file(tmp / "dst/" + name), "new");
    EXPECT_EQ(entries_of(tmp / "dst"), std::vector<std::string>{name});
}

// Only what a killed replacement left goes: not one being written now, not
// names that merely look alike, not the files themselves.
TEST_F(FileSystemTest, RemovesLeftoverTemporaryFilesAndNothingElse) {
    for (const char* name : {"app.dll", ".hwm-partial-short", ".hwm-partial-abc123.dll", "hwm-partial-abc123"})
        write_file(tmp / "prog/" + name, "mine");
    fs::create_directories(tmp / "prog/.hwm-partial-fold01");
    testbase::kill_a_replacement_of(tmp / "prog/app.dll");
    testbase::kill_a_replacement_of(tmp / "prog/other.dll");
    ASSERT_EQ(entries_of(tmp / "prog").size(), 7u);
    auto live = ReplacingFile::beside(tmp / "prog/app.dll");
    ASSERT_TRUE(live);

    files.remove_leftover_temporary_files("c:\\prog");
    const auto names = entries_of(tmp / "prog");
    EXPECT_EQ(names.size(), 6u);
    for (const char* name : {"app.dll", ".hwm-partial-short", ".hwm-partial-abc123.dll", "hwm-partial-abc123",
                             ".hwm-partial-fold01"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    ASSERT_EQ(live->replace(tmp / "prog/app.dll", 0644), 0) << "the live one was removed";
    EXPECT_EQ(read_file(tmp / "prog/app.dll"), "");
    files.remove_leftover_temporary_files("c:\\missing");  // nothing to do, no error
}

// A failed copy leaves an earlier target as it was and no temporary file.
TEST_F(FileSystemTest, FailedCopyLeavesTheTargetIntact) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        int error;
    };
    const Case cases[] = {
        // read-only holds for the superuser too, as the read-only mark does
        {"read-only target", "c:\\src\\a.hwm", "c:\\dst\\readonly.hwm", kPathFileAccess},
        {"source vanished", "c:\\src\\gone.hwm", "c:\\dst\\plain.hwm", kFileNotFound},
        {"source folder missing", "c:\\nosrc\\a.hwm", "c:\\dst\\plain.hwm", kPathNotFound},
        {"source is a folder", "c:\\src", "c:\\dst\\plain.hwm", kPathFileAccess},
        {"target is a folder", "c:\\src\\a.hwm", "c:\\dst\\sub", kPathFileAccess},
        {"target folder missing", "c:\\src\\a.hwm", "c:\\nodst\\a.hwm", kPathNotFound},
        {"unmapped drive", "c:\\src\\a.hwm", "q:\\a.hwm", kPathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(tmp / "src/a.hwm", "new");
        write_file(tmp / "dst/readonly.hwm", "earlier", 0444);
        write_file(tmp / "dst/plain.hwm", "earlier");
        fs::create_directories(tmp / "dst/sub");
        EXPECT_EQ(error_of([&] { files.file_copy(c.from, c.to); }), c.error);
        EXPECT_EQ(read_file(tmp / "dst/readonly.hwm"), "earlier");
        EXPECT_EQ(read_file(tmp / "dst/plain.hwm"), "earlier");
        EXPECT_EQ(entries_of(tmp / "dst"), (std::vector<std::string>{"plain.hwm", "readonly.hwm", "sub"}));
    }
}

TEST_F(FileSystemTest, MakeFolder) {
    files.make_folder("c:\\new");
    EXPECT_TRUE(files.folder_exists("c:\\new"));
    EXPECT_FALSE(files.file_exists("c:\\new"));
    EXPECT_EQ(error_of([&] { files.make_folder("c:\\new"); }), kPathFileAccess);
    EXPECT_EQ(error_of([&] { files.make_folder("c:\\missing\\new"); }), kPathNotFound);
}

TEST_F(FileSystemTest, LengthAndExistence) {
    write_file(tmp / "five.txt", "12345");
    EXPECT_EQ(files.file_len("c:\\five.txt"), 5);
    EXPECT_EQ(error_of([&] { files.file_len("c:\\none.txt"); }), kFileNotFound);
    EXPECT_EQ(error_of([&] { files.file_len(std::string("c:\\a\0b", 6)); }), kBadFileName);
    EXPECT_TRUE(files.file_exists("c:\\five.txt"));
    EXPECT_FALSE(files.folder_exists("c:\\five.txt"));
    EXPECT_FALSE(files.file_exists("q:\\five.txt"));
}

TEST_F(FileSystemTest, ListsVisiblePlainFilesMatchingThePattern) {
    // "x\\..\\..\\out.hwm" is one native name that would read as folder steps.
    for (const char* name : {"b.HWM", "a.hwm", "C.hwm", ".hidden.hwm", "notes.txt", "a.hwmx", "sub/inner.hwm",
                             "x\\..\\..\\out.hwm"})
        write_file(tmp / "data/" + name, "x");
    fs::create_directories(tmp / "data/folder.hwm");
    fs::create_symlink(tmp / "data/a.hwm", tmp / "data/link.hwm");
    fs::create_symlink(tmp / "data/gone", tmp / "data/dangling.hwm");
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.hwm", {"a.hwm", "b.HWM", "C.hwm", "link.hwm"}},
        {"*.HWM", {"a.hwm", "b.HWM", "C.hwm", "link.hwm"}},
        {"?.hwm", {"a.hwm", "b.HWM", "C.hwm"}},
        {"*", {"a.hwm", "a.hwmx", "b.HWM", "C.hwm", "link.hwm", "notes.txt"}},
        {"*.doc", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(files.list_files("c:\\data", c.pattern), c.names) << c.pattern;
    EXPECT_EQ(error_of([&] { files.list_files("c:\\missing", "*"); }), kPathNotFound);
}

TEST_F(FileSystemTest, ListsVisibleSubfolders) {
    for (const char* name : {"Beta", "alpha", ".git", "gamma.hwm", "up\\.."}) fs::create_directories(tmp / "data/" + name);
    write_file(tmp / "data/file", "x");
    // Links count as what they point to.
    fs::create_directory_symlink(tmp / "data/alpha", tmp / "data/delta");
    fs::create_symlink(tmp / "data/file", tmp / "data/epsilon");
    fs::create_symlink(tmp / "data/gone", tmp / "data/zeta");
    EXPECT_EQ(files.list_folders("c:\\data"), (std::vector<std::string>{"alpha", "Beta", "delta", "gamma.hwm"}));
    EXPECT_EQ(error_of([&] { files.list_folders("c:\\missing"); }), kPathNotFound);
}

TEST(MatchesPattern, Table) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"Client.HWM", "*.hwm", true}, {"client.hwm", "*.HWM", true}, {"client.hwmx", "*.hwm", false},
        {"hwm", "*.hwm", false},       {"a.b.hwm", "*.hwm", true},    {"abc", "a?c", true},
        {"ac", "a?c", false},          {"abbbc", "a*c", true},        {"abcab", "a*b", true},
        {"aXbXc", "a*b*c", true},      {"abd", "a*b*c", false},       {"", "*", true},
        {"", "?", false},              {"readme", "*.*", true},       {"x.y", "*.*", true},
    };
    for (const auto& c : cases) EXPECT_EQ(matches_pattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

}  // namespace
}  // namespace rt
