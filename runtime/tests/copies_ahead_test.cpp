// Copies told ahead are prepared out of sight and appear only in their
// turn: what the folder holds after each run is what copying one file after
// another, stopping at the first error, would leave.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/file_system.h"
#include "test_support.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::entries_of;
using testing::error_of;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// The four files each case copies from c:\src to c:\dst, called in this order unless a case says
// otherwise.
const std::vector<std::string> kNames = {"a.hwm", "b.hwm", "c.hwm", "d.hwm"};

// The files this process holds open in `folder`, unnamed ones included.
int open_files_in(const std::string& folder) {
    int count = 0;
    // read_symlink on an entry in /proc/self/fd gives the path that descriptor is open on. Entries
    // that give no path under the folder, or fail to read, are not counted.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = fs::read_symlink(entry.path(), ec).string();
        // The trailing "/" keeps a folder such as "dst2" from matching "dst".
        if (!ec && target.rfind(folder + "/", 0) == 0) ++count;
    }
    return count;
}

// Until `count` copies are held ready in `folder`, so that what a case does
// next happens after their preparation.
bool wait_for_prepared(const std::string& folder, int count) {
    // Polls every millisecond for up to ten seconds; false lets the case fail instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (open_files_in(folder) < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One run: what to do before the copies are told and after they are prepared, which copies to
// call, and what must come out.
struct Case {
    const char* name;
    // Before the copies are told (the sources "a-1" ... hold their name's letter).
    std::function<void(const std::string& tmp)> before = [](const std::string&) {};
    // After they were prepared, before the first copy.
    std::function<void(const std::string& tmp)> meddle = [](const std::string&) {};
    // The calls in their order, by name; copying stops at the first error.
    std::vector<std::string> calls = kNames;
    // 0 when every call succeeded; otherwise the error number of the call that stopped the run.
    int error = 0;  // of the last call made
    std::map<std::string, std::string> expected;  // the target folder afterwards
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CopiesAheadTest : public ::testing::TestWithParam<Case> {
protected:
    TempFolder tmp;
    PathSpace paths{{{'c', tmp.path()}}};
    FileSystem files{paths};
};

TEST_P(CopiesAheadTest, LeaveWhatCopiesInTurnLeave) {
    const Case& c = GetParam();
    // Each source holds its letter and "-1", so "a.hwm" holds "a-1"; cases that change a source
    // write "-2" to tell the later version apart.
    for (const std::string& name : kNames) write_file(tmp / "src/" + name, name.substr(0, 1) + "-1");
    fs::create_directories(tmp / "dst");
    c.before(tmp.path());
    int unnamed = 0;
    std::vector<CopyPaths> told;
    for (const std::string& name : kNames) {
        told.push_back({"c:\\src\\" + name, "c:\\dst\\" + name});
        // The test expects one prepared file held open for each target that does not yet exist
        // under its exact name; wait_for_prepared waits for this count.
        if (!fs::exists(tmp / "dst/" + name)) ++unnamed;
    }
    // The check after the block wants the open-file count back at this value.
    const int held_before = open_files_in(tmp / "dst");
    int error = 0;
    {
        // Kept in its own block, so ahead is destroyed before the open-file count is checked.
        const CopiesAhead ahead = files.copies_ahead(told);
        ASSERT_TRUE(wait_for_prepared(tmp / "dst", held_before + unnamed));
        c.meddle(tmp.path());
        // As the program copies: in the order of c.calls, stopping at the first error.
        for (const std::string& name : c.calls) {
            error = error_of([&] { files.file_copy("c:\\src\\" + name, "c:\\dst\\" + name); });
            if (error != 0) break;
        }
    }
    EXPECT_EQ(error, c.error);
    // Prepared copies that were never used, or whose copy failed, must be closed once ahead is
    // gone.
    EXPECT_EQ(open_files_in(tmp / "dst"), held_before) << "prepared copies left open";
    std::vector<std::string> names;
    for (const auto& [name, bytes] : c.expected) {
        names.push_back(name);
        EXPECT_EQ(read_file(tmp / "dst/" + name), bytes) << name;
    }
    // The names must equal the map's keys, which come in byte order, with capitals first ("B.HWM"
    // before "a.hwm"). So dst may hold no other file, left-over partial files included.
    EXPECT_EQ(entries_of(tmp / "dst"), names);
}

// What copying all four in turn leaves.
const std::map<std::string, std::string> kAllCopied = {
    {"a.hwm", "a-1"}, {"b.hwm", "b-1"}, {"c.hwm", "c-1"}, {"d.hwm", "d-1"}};

// A target made in another case meanwhile, such as B.HWM, is replaced under that name, not
// doubled. A read-only target made meanwhile stops the run at its copy with 75 and keeps its
// contents. Calls in another order still leave all four, and fewer calls leave only those made.
INSTANTIATE_TEST_SUITE_P(
    Runs, CopiesAheadTest,
    ::testing::Values(
        Case{.name = "all_new", .expected = kAllCopied},
        Case{.name = "source_gone_at_the_second",
             .meddle = [](const std::string& tmp) { fs::remove(tmp + "/src/b.hwm"); },
             .error = 53,
             .expected = {{"a.hwm", "a-1"}}},
        Case{.name = "source_unreadable_at_the_third",
             .meddle = [](const std::string& tmp) { fs::remove(tmp + "/src/c.hwm"); fs::create_directory(tmp + "/src/c.hwm"); },
             .error = 75,
             .expected = {{"a.hwm", "a-1"}, {"b.hwm", "b-1"}}},
        Case{.name = "source_rewritten_in_place_at_the_same_size",
             .meddle = [](const std::string& tmp) { testbase::write_file(tmp + "/src/b.hwm", "b-2"); },
             .expected = {{"a.hwm", "a-1"}, {"b.hwm", "b-2"}, {"c.hwm", "c-1"}, {"d.hwm", "d-1"}}},
        Case{.name = "source_replaced_by_another_file",
             .meddle =
                 [](const std::string& tmp) {
                     // Written elsewhere and renamed over the source, so the source path now names
                     // a different file rather than one changed in place.
                     write_file(tmp + "/other.hwm", "c-2");
                     fs::rename(tmp + "/other.hwm", tmp + "/src/c.hwm");
                 },
             .expected = {{"a.hwm", "a-1"}, {"b.hwm", "b-1"}, {"c.hwm", "c-2"}, {"d.hwm", "d-1"}}},
        Case{.name = "target_made_meanwhile",
             .meddle = [](const std::string& tmp) { write_file(tmp + "/dst/b.hwm", "another's"); },
             .expected = kAllCopied},
        Case{.name = "target_of_other_case_made_meanwhile",
             .meddle = [](const std::string& tmp) { write_file(tmp + "/dst/B.HWM", "another's"); },
             .expected = {{"B.HWM", "b-1"}, {"a.hwm", "a-1"}, {"c.hwm", "c-1"}, {"d.hwm", "d-1"}}},
        Case{.name = "targets_there_before",
             .before =
                 [](const std::string& tmp) {
                     // a.hwm exists under its exact name, so it adds no prepared copy to the
                     // count. C.Hwm differs in case, so c.hwm still counts as missing. Both are
                     // replaced under their existing names.
                     write_file(tmp + "/dst/a.hwm", "earlier");
                     write_file(tmp + "/dst/C.Hwm", "earlier");
                 },
             .expected = {{"C.Hwm", "c-1"}, {"a.hwm", "a-1"}, {"b.hwm", "b-1"}, {"d.hwm", "d-1"}}},
        Case{.name = "read_only_target_made_meanwhile",
             .meddle = [](const std::string& tmp) { write_file(tmp + "/dst/c.hwm", "kept", 0444); },
             .error = 75,
             .expected = {{"a.hwm", "a-1"}, {"b.hwm", "b-1"}, {"c.hwm", "kept"}}},
        Case{.name = "calls_in_another_order",
             .calls = {"d.hwm", "a.hwm", "b.hwm", "c.hwm"},
             .expected = kAllCopied},
        Case{.name = "fewer_calls_than_told",
             .calls = {"a.hwm", "b.hwm"},
             .expected = {{"a.hwm", "a-1"}, {"b.hwm", "b-1"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt
