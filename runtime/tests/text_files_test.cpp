/*
 * Tests numbered text files through FileTable, with drive c: mapped onto a fresh temporary folder
 * for each test. Each test writes bytes to disk and opens them under a file number. It then checks
 * what line_input, read_all, eof, print and print_line return, or which runtime error number
 * error_of catches from a call.
 */
#include "runtime/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "runtime/error.h"
#include "test_support.h"
#include "testsupport/base/blocking_guard.h"

namespace rt {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// c: is a temporary folder.
class TextFilesTest : public ::testing::Test {
protected:
    TempFolder tmp;
    PathSpace paths{{{'c', tmp.path()}}};
    // Members are built in declaration order: paths reads tmp.path(), and the table is built from
    // paths, so this order must stay.
    FileTable files{paths};
};

using testing::error_of;

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LineInputTest : public TextFilesTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(LineInputTest, ReadsLinesUntilEndOfFileThenFails) {
    const auto& c = GetParam();
    write_file(tmp / "in.txt", c.bytes);
    files.open("c:\\in.txt", OpenMode::Input, 1);
    std::vector<std::string> lines;
    while (!files.eof(1)) lines.push_back(files.line_input(1));
    EXPECT_EQ(lines, c.lines);
    // eof is checked before every read, so an empty file yields no lines; only a read made after
    // eof reports kInputPastEnd.
    EXPECT_EQ(error_of([&] { files.line_input(1); }), kInputPastEnd);
}

// One line of 1 << 20 = 1048576 bytes, which the MegabyteLine case expects back whole.
const std::string kMegabyte(1 << 20, 'x');

// CR alone or CR LF ends a line, a lone LF stays as text, and a final ending adds no empty line.
// EmptyLines traced: CR LF ends an empty line, the lone CR a second, CR LF a third, then x runs to
// the end.
INSTANTIATE_TEST_SUITE_P(
    Table, LineInputTest,
    ::testing::Values(LinesCase{"CarriageReturns", "a\rb\rc", {"a", "b", "c"}},
                      LinesCase{"CarriageReturnLineFeeds", "a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"LoneLineFeedStaysInTheLine", "a\nb\r\nc\n", {"a\nb", "c\n"}},
                      LinesCase{"EmptyLines", "\r\n\r\r\nx", {"", "", "", "x"}},
                      LinesCase{"LastLineWithoutEnding", "first\r\nlast", {"first", "last"}},
                      LinesCase{"EmptyFile", "", {}},
                      LinesCase{"MegabyteLine", kMegabyte + "\r\nnext", {kMegabyte, "next"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFilesTest, ReadAllReturnsTheRestOfTheFile) {
    write_file(tmp / "in.txt", "one\r\ntwo\nthree\r\n");
    files.open("c:\\in.txt", OpenMode::Input, 3);
    EXPECT_EQ(files.line_input(3), "one");
    // read_all gives the raw remaining bytes, line endings unchanged, and leaves the file at its
    // end.
    EXPECT_EQ(files.read_all(3), "two\nthree\r\n");
    EXPECT_TRUE(files.eof(3));
}

TEST_F(TextFilesTest, OutputEndsLinesWithCarriageReturnLineFeedAndEmptiesTheFile) {
    write_file(tmp / "out.txt", "old contents that are longer than the new ones");
    // Opening for output empties the file, so none of the longer old text survives.
    files.open("c:\\out.txt", OpenMode::Output, 1);
    files.print_line(1, "one");
    files.print(1, "two");
    files.print_line(1, "");
    files.close(1);
    // print adds no ending, so "two" and the following empty print_line make one line.
    EXPECT_EQ(read_file(tmp / "out.txt"), "one\r\ntwo\r\n");
    EXPECT_FALSE(files.is_open(1));
}

TEST_F(TextFilesTest, OpenFailuresCarryTheirNumbers) {
    std::filesystem::create_directories(tmp / "folder");
    write_file(tmp / "present.txt", "keep");
    write_file(tmp / "readonly.txt", "keep", 0444);
    struct Case {
        const char* path;
        OpenMode mode;
        int error;
    };
    // A file used as a folder counts as a missing path; a folder opened as a file, or a mode-0444
    // file opened for output, is an access error.
    const Case cases[] = {
        {"c:\\missing.txt", OpenMode::Input, kFileNotFound},
        {"c:\\nofolder\\missing.txt", OpenMode::Input, kPathNotFound},
        {"c:\\present.txt\\x.txt", OpenMode::Input, kPathNotFound},
        {"c:\\folder", OpenMode::Input, kPathFileAccess},
        {"c:\\nofolder\\new.txt", OpenMode::Output, kPathNotFound},
        {"c:\\folder", OpenMode::Output, kPathFileAccess},
        {"c:\\readonly.txt", OpenMode::Output, kPathFileAccess},
        {"q:\\x.txt", OpenMode::Input, kPathNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error_of([&] { files.open(c.path, c.mode, 1); }), c.error) << c.path;
        // A failed open must leave number 1 free, or the next case would fail with
        // kFileAlreadyOpen.
        EXPECT_FALSE(files.is_open(1)) << c.path;
    }
    EXPECT_EQ(read_file(tmp / "readonly.txt"), "keep");
}

// A name read as written when it exists, else the one that differs only in
// case, folders included.
TEST_F(TextFilesTest, InputTakesTheNameAsWrittenElseOneOfOtherCase) {
    // Two names differing only in case exist side by side, so the exact spelling must pick between
    // them.
    write_file(tmp / "Data/ReadMe.txt", "mixed");
    write_file(tmp / "Data/readme.txt", "lower");
    write_file(tmp / "Data/Only.TXT", "only");
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\Data\\readme.txt", "lower"},
        {"c:\\Data\\ReadMe.txt", "mixed"},
        {"c:\\DATA\\only.txt", "only"},
        {"c:\\data\\ONLY.txt", "only"},
    };
    for (const auto& [path, text] : cases) {
        files.open(path, OpenMode::Input, 1);
        EXPECT_EQ(files.read_all(1), text) << path;
        files.close_all();
    }
}

// Only a plain file is read as text: a named pipe without a writer, or a
// device, would block a reader forever or never end.
TEST_F(TextFilesTest, InputRefusesPipesAndDevicesWithoutBlocking) {
    ASSERT_EQ(mkfifo((tmp / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", tmp / "zero");
    for (const char* path : {"c:\\pipe", "c:\\zero"}) {
        // fired() is read after the open; a true value is reported as the open having blocked.
        testbase::BlockingGuard guard(2);
        EXPECT_EQ(error_of([&] { files.open(path, OpenMode::Input, 1); }), kPathFileAccess) << path;
        EXPECT_FALSE(guard.fired()) << path << " blocked";
        EXPECT_FALSE(files.is_open(1)) << path;
    }
}

TEST_F(TextFilesTest, FileNumbers) {
    write_file(tmp / "in.txt", "x");
    // free_file gives the lowest unused number: 1 when none are open, 2 once 1 and 3 are taken.
    EXPECT_EQ(files.free_file(), 1);
    files.open("c:\\in.txt", OpenMode::Input, 1);
    files.open("c:\\out.txt", OpenMode::Output, 3);
    EXPECT_EQ(files.free_file(), 2);
    EXPECT_EQ(error_of([&] { files.open("c:\\in.txt", OpenMode::Input, 1); }), kFileAlreadyOpen);
    // An unopened number is kBadFileName, as is 0 below; using a file against its mode is
    // kBadFileMode.
    EXPECT_EQ(error_of([&] { files.line_input(2); }), kBadFileName);
    EXPECT_EQ(error_of([&] { files.line_input(3); }), kBadFileMode);
    EXPECT_EQ(error_of([&] { files.print(1, "x"); }), kBadFileMode);
    EXPECT_EQ(error_of([&] { files.open("c:\\in.txt", OpenMode::Input, 0); }), kBadFileName);
    files.close(2);  // not open: nothing happens
    files.close_all();
    EXPECT_FALSE(files.is_open(1));
    EXPECT_FALSE(files.is_open(3));
    EXPECT_EQ(files.free_file(), 1);
}

TEST_F(TextFilesTest, DestructionWritesAndClosesOpenFiles) {
    {
        // The table lives only in this block, so its destructor runs before the read below.
        FileTable table(paths);
        table.open("c:\\out.txt", OpenMode::Output, 1);
        table.print_line(1, "kept");
    }
    EXPECT_EQ(read_file(tmp / "out.txt"), "kept\r\n");
}

TEST(TextFilesDiskFull, WriteErrorIsDiskFull) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // c: maps onto /dev, so c:\full opens /dev/full, where every write fails as a full disk.
    PathSpace paths{{{'c', "/dev"}}};
    FileTable files(paths);
    // A short line waits in the buffer: the error comes with the close,
    // which frees the number all the same.
    files.open("c:\\full", OpenMode::Output, 1);
    files.print_line(1, "short");
    EXPECT_EQ(error_of([&] { files.close(1); }), kDiskFull);
    EXPECT_FALSE(files.is_open(1));
    // A long one is written at once; the file stays open until closed.
    files.open("c:\\full", OpenMode::Output, 1);
    // 1 << 20 bytes of x, large enough to be written at once rather than kept for the close.
    EXPECT_EQ(error_of([&] { files.print_line(1, std::string(1 << 20, 'x')); }), kDiskFull);
    EXPECT_TRUE(files.is_open(1));
}

}  // namespace
}  // namespace rt
