#include "folder_name_index.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "existing_case.h"
#include "runtime/path_space.h"
#include "test_support.h"

namespace rt::detail {
namespace {

using rt::testing::TempFolder;
using Watching = FolderNameIndex::Watching;

// Changes made as another program would make them: in a child process, with
// plain system calls.
void make_file(const std::string& path) { ::close(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644)); }

void in_another_process(const std::function<void()>& change) {
    const pid_t child = ::fork();
    if (child == 0) {
        change();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
}

std::vector<std::string> names_of(std::string_view path) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        names.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

int queued_events_limit() {
    int limit = 16384;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
    return limit;
}

struct Scenario {
    const char* name;
    std::vector<const char*> before;  // below the folder; a trailing '/' makes a folder
    std::vector<const char*> first;   // looked up before the change, so their folders are read
    std::function<void(const std::string& root)> change;
    std::vector<std::pair<const char*, const char*>> after;  // looked up after the change -> resolved
    std::size_t max_folders = 128;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// Each change, made after the folders were read, is seen by the next lookup,
// whether the names are kept and watched or read every time.
class FolderNameIndexTest : public ::testing::TestWithParam<std::tuple<Scenario, Watching>> {
protected:
    std::string resolve(FolderNameIndex& folders, const char* path) const {
        return with_existing_case(tmp.root(), names_of(path), folders).path;
    }
    TempFolder tmp;
};

TEST_P(FolderNameIndexTest, SeesChangesMadeAfterTheFolderWasRead) {
    const auto& [scenario, watching] = GetParam();
    for (const char* entry : scenario.before) {
        const std::string path = tmp / entry;
        if (path.back() == '/')
            ::mkdir(path.c_str(), 0755);
        else
            make_file(path);
    }
    FolderNameIndex folders(watching, scenario.max_folders);
    for (const char* path : scenario.first) resolve(folders, path);
    in_another_process([&] { scenario.change(tmp.root()); });
    for (const auto& [path, resolved] : scenario.after) EXPECT_EQ(resolve(folders, path), tmp / resolved) << path;
}

const Scenario kScenarios[] = {
    {"CaseVariantCreated",
     {"Clients/", "Clients/Able.hwm"},
     {"clients/baker.hwm"},
     [](const std::string& root) { make_file(root + "/Clients/BAKER.HWM"); },
     {{"clients/baker.hwm", "Clients/BAKER.HWM"}, {"CLIENTS/able.HWM", "Clients/Able.hwm"}}},
    {"NameDeleted",
     {"Able.hwm", "Baker.hwm"},
     {"ABLE.HWM"},
     [](const std::string& root) { ::unlink((root + "/Able.hwm").c_str()); },
     {{"ABLE.HWM", "ABLE.HWM"}, {"baker.HWM", "Baker.hwm"}}},
    {"NameRenamed",
     {"Able.hwm"},
     {"ABLE.HWM"},
     [](const std::string& root) { ::rename((root + "/Able.hwm").c_str(), (root + "/able.HWM").c_str()); },
     {{"ABLE.HWM", "able.HWM"}}},
    {"NamesExchanged",
     {"Able.hwm", "Baker.hwm"},
     {"ABLE.HWM"},
     [](const std::string& root) {
         ::renameat2(AT_FDCWD, (root + "/Able.hwm").c_str(), AT_FDCWD, (root + "/Baker.hwm").c_str(),
                     RENAME_EXCHANGE);
     },
     {{"ABLE.HWM", "Able.hwm"}, {"BAKER.HWM", "Baker.hwm"}}},
    {"FolderRemovedAndMadeAgain",
     {"Data/", "Data/Old.txt"},
     {"data/OLD.TXT"},
     [](const std::string& root) {
         ::unlink((root + "/Data/Old.txt").c_str());
         ::rmdir((root + "/Data").c_str());
         ::mkdir((root + "/Data").c_str(), 0755);
         make_file(root + "/Data/New.txt");
     },
     {{"DATA/old.txt", "Data/old.txt"}, {"data/NEW.TXT", "Data/New.txt"}}},
    // Nothing tells the inner folder that the path now leads elsewhere.
    {"FolderAboveRenamed",
     {"a/", "a/Sub/", "a/Sub/Old.txt"},
     {"a/sub/OLD.TXT"},
     [](const std::string& root) {
         ::rename((root + "/a").c_str(), (root + "/b").c_str());
         ::mkdir((root + "/a").c_str(), 0755);
         ::mkdir((root + "/a/Sub").c_str(), 0755);
         make_file(root + "/a/Sub/New.txt");
     },
     {{"a/sub/OLD.TXT", "a/Sub/OLD.TXT"}, {"a/sub/new.TXT", "a/Sub/New.txt"}, {"B/SUB/old.txt", "b/Sub/Old.txt"}}},
    // The exact name wins; of the others, the first in byte order.
    {"ExactNameWins",
     {"readme.txt"},
     {"README.TXT"},
     [](const std::string& root) {
         make_file(root + "/Readme.txt");
         make_file(root + "/README.TXT");
     },
     {{"readme.txt", "readme.txt"}, {"Readme.txt", "Readme.txt"}, {"ReadMe.TXT", "README.TXT"}}},
    // The least recently used folder is let go, and read again when needed.
    {"FoldersBeyondTheBound",
     {"A/", "B/", "C/", "A/Old.txt"},
     {"a/old.txt", "b/x", "c/x"},
     [](const std::string& root) {
         ::unlink((root + "/A/Old.txt").c_str());
         make_file(root + "/A/OLD.TXT");
     },
     {{"a/old.txt", "A/OLD.TXT"}, {"B/X", "B/X"}},
     2},
    // More changes than the queue holds: what was read is read again.
    {"ChangesOverflowTheQueue",
     {"Many/"},
     {"MANY/x"},
     [](const std::string& root) {
         const int files = queued_events_limit() + 16;
         for (int i = 0; i < files; ++i) make_file(root + "/Many/f" + std::to_string(i));
         ::rename((root + "/Many/f0").c_str(), (root + "/Many/First").c_str());
     },
     {{"many/FIRST", "Many/First"}, {"many/F0", "Many/F0"}, {"many/F1", "Many/f1"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, FolderNameIndexTest,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(Watching::changes, Watching::none)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Watching::changes ? "_Watched" : "_ReadEachTime");
                         });

// The same through the path space the programs use.
TEST(PathSpaceNameIndex, FindsACaseVariantMadeAfterTheFolderWasRead) {
    TempFolder tmp;
    ::mkdir((tmp / "Clients").c_str(), 0755);
    const PathSpace paths({{'c', tmp.root()}});
    EXPECT_EQ(paths.to_native("c:\\clients\\baker.hwm"), tmp / "Clients/baker.hwm");
    in_another_process([&] { make_file(tmp / "Clients/BAKER.HWM"); });
    EXPECT_EQ(paths.to_native("c:\\clients\\baker.hwm"), tmp / "Clients/BAKER.HWM");
    // A copy keeps its own names and sees the same.
    const PathSpace copy = paths;
    EXPECT_EQ(copy.to_native("c:\\CLIENTS\\Baker.Hwm"), tmp / "Clients/BAKER.HWM");
}

}  // namespace
}  // namespace rt::detail
