/*
 * Tests ReplacingFile::create_unnamed, which makes a file with no name in a folder. Bytes are
 * written through fd(), then replace gives the file the target's name and mode, returning 0 or an
 * error number. The tests check that no folder entry appears before replace, that EEXIST leaves a
 * file that appeared meanwhile untouched, that dropping the file leaves nothing, and that a
 * missing folder gives no file.
 */
#include "runtime/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

namespace rt {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// An unnamed file in a folder, for a target that does not exist yet.
class UnnamedReplacingFileTest : public ::testing::Test {
protected:
    TempFolder tmp;
    std::string target = tmp / "data.hwm";

    std::vector<std::string> entries() const { return testing::entries_of(tmp.path()); }

    // Throws when no unnamed file can be made here, so the test stops rather than reading an empty
    // optional.
    ReplacingFile written(const std::string& bytes, mode_t mode) {
        std::optional<ReplacingFile> file = ReplacingFile::create_unnamed(tmp.path(), mode);
        if (!file) throw std::runtime_error("no unnamed file here");
        EXPECT_EQ(::write(file->fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        return std::move(*file);
    }
};

TEST_F(UnnamedReplacingFileTest, HasNoNameUntilCompleteThenTheTargets) {
    ReplacingFile file = written("new bytes", 0640);
    EXPECT_TRUE(entries().empty());
    ASSERT_EQ(file.replace(target, 0640), 0);
    EXPECT_EQ(read_file(target), "new bytes");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // 07777 keeps only the permission bits and drops the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"data.hwm"});
}

// A file of the target's name that appeared meanwhile is left as it is.
TEST_F(UnnamedReplacingFileTest, NeverReplacesAFileThatAppearedMeanwhile) {
    ReplacingFile file = written("new bytes", 0644);
    write_file(target, "earlier");
    // The name was taken after the file was written, so replace gives EEXIST and the earlier bytes
    // stay.
    EXPECT_EQ(file.replace(target, 0644), EEXIST);
    EXPECT_EQ(read_file(target), "earlier");
    EXPECT_EQ(entries(), std::vector<std::string>{"data.hwm"});
}

TEST_F(UnnamedReplacingFileTest, LeavesNothingWhenDropped) {
    { ReplacingFile file = written("new bytes", 0644); }
    EXPECT_TRUE(entries().empty());
}

TEST_F(UnnamedReplacingFileTest, NoneInAMissingFolder) {
    EXPECT_FALSE(ReplacingFile::create_unnamed(tmp / "missing", 0644).has_value());
}

}  // namespace
}  // namespace rt
