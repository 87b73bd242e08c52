// Program start on Windows: the command line reaches the child exactly as
// built; a bare name is found as the platform finds it.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "runtime/error.h"
#include "runtime/program_start.h"
#include "runtime/window_activation.h"
#include "testsupport/base/error_of.h"
#include "testsupport/base/working_folder.h"
#include "win32_test_folder.h"

namespace rt {
namespace {

using testbase::error_of;
using testing::Win32Folder;

// The command line the recording program wrote, once it has written it.
std::string recorded(const std::string& file) {
    // Polls up to 200 times 50 ms apart, about ten seconds. It waits for text rather than just the
    // file, which may exist before the child has written it.
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(file)) {
            const std::string text = testbase::read_file(file);
            if (!text.empty()) return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A marker no command line equals, so a child that never wrote fails the comparison.
    return "(never started)";
}

struct StartCase {
    const char* name;
    const char* program;    // as the command line names it, %F standing for the folder
    const char* arguments;
};

class Win32ProgramStart : public ::testing::TestWithParam<StartCase> {};

// The recording program is built beside this test program.
std::string recording_program() {
    char own[MAX_PATH];
    // A null module handle gives the path of the running test program itself.
    GetModuleFileNameA(nullptr, own, sizeof own);
    return (std::filesystem::path(own).parent_path() / "record_command_line.exe").string();
}

std::string with_folder(std::string text, const std::string& folder) {
    // Replaces every %F, searching again from the start after each replacement.
    for (auto at = text.find("%F"); at != std::string::npos; at = text.find("%F"))
        text.replace(at, 2, folder);
    return text;
}

TEST_P(Win32ProgramStart, HandsTheCommandLineOverAsBuilt) {
    const StartCase& c = GetParam();
    Win32Folder tmp;
    // The folder name holds a blank, so a path to the program inside it must be quoted.
    std::filesystem::create_directories(tmp.at("with blank"));
    std::filesystem::copy_file(recording_program(), tmp.at("with blank\\rec.exe"));
    const std::string record = tmp.at("started.txt");
    // The child reads HWM_RECORD to know where to write its command line.
    SetEnvironmentVariableA("HWM_RECORD", record.c_str());
    // The bare-name cases rely on rec.exe being found in this working folder.
    testbase::WorkingFolder working(tmp.at("with blank"));

    const std::string line = with_folder(c.program, tmp.root()) + c.arguments;
    auto starter = native_program_starter(PathSpace::from_environment(), tmp.root());
    starter->shell(line);
    // The child's command line must equal the built line byte for byte, quotes and doubled blanks
    // included.
    EXPECT_EQ(recorded(record), line);
}

// The cases cover a quoted path with a blank, escaped quotes and runs of blanks in the arguments,
// a bare name, and a bare name without .exe that must still start rec.exe.
INSTANTIATE_TEST_SUITE_P(
    Lines, Win32ProgramStart,
    ::testing::Values(StartCase{"quoted_path_with_blank", "\"%F\\with blank\\rec.exe\"", " \"c:\\docs\\a b.rtf\""},
                      StartCase{"quotes_inside", "\"%F\\with blank\\rec.exe\"", " \"say \\\"hi\\\"\" x  y"},
                      StartCase{"bare_name_in_the_working_folder", "rec.exe", " c:\\a.doc"},
                      StartCase{"bare_name_without_extension", "rec", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Win32ProgramStartFailure, AMissingProgramIs53AndAFileThatIsNoProgramIs5) {
    Win32Folder tmp;
    const std::string text = tmp.write("text.exe", "not a program");
    auto starter = native_program_starter(PathSpace::from_environment(), tmp.root());
    EXPECT_EQ(error_of([&] { starter->shell("no-such-program-here.exe a"); }), kFileNotFound);
    EXPECT_EQ(error_of([&] { starter->shell("\"" + tmp.at("missing\\x.exe") + "\""); }), kFileNotFound);
    // A file named .exe whose contents are no program fails as kInvalidCall, not as a missing
    // file.
    EXPECT_EQ(error_of([&] { starter->shell("\"" + text + "\""); }), kInvalidCall);
}

TEST(Win32WindowActivation, RestoresAMinimisedWindowFoundByItsTitle) {
    Win32WindowActivator windows;
    EXPECT_EQ(error_of([&] { windows.activate("no window is titled like this"); }), kInvalidCall);
    HWND window = CreateWindowExA(0, "STATIC", "hwm activation test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Without a display the window cannot be made, and the rest of the test is skipped.
    if (window == nullptr) GTEST_SKIP() << "no display for a window";
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    // The title matches the window made above, which must come back from its minimised state.
    windows.activate("hwm activation test");
    EXPECT_FALSE(IsIconic(window));
    DestroyWindow(window);
}

}  // namespace
}  // namespace rt
