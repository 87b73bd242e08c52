/*
 * Tests PosixProgramStarter, which takes a Windows-style command line, maps drive paths through a
 * PathSpace, finds the program and starts it without waiting for it to end. It also tests
 * RecordingProgramStarter, which only records lines. Because shell returns before the program
 * ends, the started scripts write their arguments to a file that the test polls for. Failures are
 * compared by the number that error_of extracts.
 */
#include "runtime/program_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "runtime/error.h"
#include "test_support.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::EnvironmentVariable;
using testing::read_file;
using testing::TempFolder;
using testing::WorkingFolder;
using testing::write_file;

using testing::error_of;

// A script that writes its tag and arguments, one a line, to `out` (whole,
// by a rename, so that a reader never sees half of it).
std::string recording_script(const std::string& tag, const std::string& out) {
    // Output goes to out.part first and is then moved into place, so wait_for_file, which waits
    // only for the name to exist, never reads half a file. tag and out are pasted inside single
    // quotes.
    return "#!/bin/sh\nprintf '%s\\n' '" + tag + "' \"$@\" > '" + out + ".part' && mv '" + out + ".part' '" + out +
           "'\n";
}

std::string wait_for_file(const std::string& path) {
    // Polls every 5 ms for up to 10 seconds, then reads whatever is there.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return read_file(path);
}

// c: is a temporary folder holding the program's own folder, a working
// folder and a folder on PATH.
class ProgramStartTest : public ::testing::Test {
protected:
    static bool make_tree(const TempFolder& root) {
        for (const char* folder : {"own", "work", "onpath", "docs"}) fs::create_directories(root / folder);
        return true;
    }
    TempFolder tmp;
    bool tree = make_tree(tmp);
    PathSpace paths{{{'c', tmp.path()}}};
    // tmp/own is the program's own folder, the first place searched for a bare name.
    PosixProgramStarter starter{paths, tmp / "own"};
    WorkingFolder cwd{tmp / "work"};
    // onpath comes first on PATH, ahead of the system folders.
    EnvironmentVariable path{"PATH", tmp / "onpath" + ":/usr/bin:/bin"};
};

TEST_F(ProgramStartTest, StartsAProgramWithItsArgumentsAndMapsWindowsPaths) {
    write_file(tmp / "own/show", recording_script("show", tmp / "out"), 0755);
    // Unmapped drives, relative paths and other forms pass unchanged.
    starter.shell(R"("c:\own\show" plain "two words" ""c:\docs\a.rtf"" "C:\docs\b c.rtf" q:\x.txt docs\rel.txt c:/f)");
    // ""c:\docs\a.rtf"" in doubled quotes still yields one mapped path. c:/f, q:\x.txt and
    // docs\rel.txt arrive exactly as written.
    EXPECT_EQ(wait_for_file(tmp / "out"), "show\nplain\ntwo words\n" + tmp / "docs/a.rtf\n" + tmp /
                                              "docs/b c.rtf\nq:\\x.txt\ndocs\\rel.txt\nc:/f\n");
}

TEST_F(ProgramStartTest, ReturnsWithoutWaitingForTheProgramToEnd) {
    write_file(tmp / "own/slow", "#!/bin/sh\ncd / && touch '" + tmp / "started" + "' && exec sleep 3\n", 0755);
    auto start = std::chrono::steady_clock::now();
    starter.shell("slow");
    // The script sleeps 3 seconds, so returning in under 2 shows that shell did not wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    wait_for_file(tmp / "started");  // so the folder outlives the script's start
}

TEST_F(ProgramStartTest, BareNameIsSearchedInOwnFolderThenWorkingFolderThenPath) {
    enum Kind { Absent, Runnable, NotRunnable };
    struct Case {
        Kind own, work, onpath;
        const char* found;  // folder below the temporary tree, "" for none
    };
    // A file that is not runnable is passed over: {NotRunnable, Runnable, Runnable} finds work.
    // With nothing runnable anywhere, resolve gives "".
    const Case cases[] = {
        {Runnable, Runnable, Runnable, "own"},       {Absent, Runnable, Runnable, "work"},
        {Absent, Absent, Runnable, "onpath"},        {NotRunnable, Runnable, Runnable, "work"},
        {NotRunnable, NotRunnable, Runnable, "onpath"}, {Absent, Absent, Absent, ""},
        {NotRunnable, Absent, Absent, ""},
    };
    for (const auto& c : cases) {
        std::pair<const char*, Kind> places[] = {{"own", c.own}, {"work", c.work}, {"onpath", c.onpath}};
        for (auto [folder, kind] : places) {
            // Cleared before each case so that a tool left by the previous case cannot be found.
            fs::remove(tmp / folder + "/tool");
            if (kind != Absent) write_file(tmp / folder + "/tool", "#!/bin/sh\n", kind == Runnable ? 0755 : 0644);
        }
        std::string expected = *c.found ? tmp / c.found + "/tool" : "";
        EXPECT_EQ(starter.resolve("tool"), expected) << c.own << c.work << c.onpath;
    }
}

TEST_F(ProgramStartTest, StartsABareNameFoundOnPath) {
    write_file(tmp / "onpath/tool", recording_script("tool", tmp / "out"), 0755);
    starter.shell("tool x");
    EXPECT_EQ(wait_for_file(tmp / "out"), "tool\nx\n");
}

TEST_F(ProgramStartTest, FailuresCarryTheirNumbers) {
    write_file(tmp / "own/text.rtf", "{\\rtf1 not a program}", 0644);
    // The literal is split so that the hex escape \x7f cannot take in the following 'E', which is
    // a hex digit.
    write_file(tmp / "own/garbage", "\x7f" "ELF? no, just bytes\n", 0755);
    struct Case {
        const char* line;
        int error;
    };
    const Case cases[] = {
        {"nosuchprogram arg", kFileNotFound},
        {R"(c:\own\missing.exe)", kFileNotFound},
        {R"(q:\own\show)", kFileNotFound},
        {"   ", kFileNotFound},
        {R"(c:\own\text.rtf)", kInvalidCall},  // not executable
        {R"(c:\own\garbage)", kInvalidCall},   // executable but not a program
        {R"(c:\own)", kInvalidCall},           // a folder
    };
    for (const auto& c : cases) EXPECT_EQ(error_of([&] { starter.shell(c.line); }), c.error) << c.line;
}

TEST(RecordingProgramStarter, RecordsEveryLineAndFailsForMissingPrograms) {
    RecordingProgramStarter starter;
    starter.missing = {R"(c:\apps\gone.exe)"};
    // Every line is recorded, even one that fails because its program is listed in missing.
    starter.shell(R"("c:\apps\wp.exe" ""c:\doc.rtf"")");
    EXPECT_EQ(error_of([&] { starter.shell(R"("c:\apps\gone.exe" x)"); }), kFileNotFound);
    EXPECT_EQ(starter.started,
              (std::vector<std::string>{R"("c:\apps\wp.exe" ""c:\doc.rtf"")", R"("c:\apps\gone.exe" x)"}));
}

}  // namespace
}  // namespace rt
