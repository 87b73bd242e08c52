// The program of a desktop entry's text: what FindExecutableA reads from the
// default application's entry, and what the fuzz target feeds arbitrary
// Exec lines to.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gio_shell.h"
#include "testsupport/base/environment.h"
#include "testsupport/base/temp_folder.h"

namespace plat {
namespace {

// A desktop entry's text and the program it should yield. `program` is a name under the fixture's
// bin folder, and std::nullopt means no program should be found.
struct EntryCase {
    std::string name;
    std::string entry;
    std::optional<std::string> program;  // under the PATH folder
};

// gtest calls this PrintTo to print a case, so failure messages show the case name instead of the
// struct's bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

// Each test gets its own temporary folder and its own environment object, so PATH changes stay
// within one case.
class ProgramInDesktopEntry : public ::testing::TestWithParam<EntryCase> {
protected:
    testbase::TempFolder folder{"hwm-entry"};
    testbase::ScopedEnvironment environment;
};

// Only hwm-editor is installed, so cases naming any other program expect nothing. For BareName,
// "hwm-editor" becomes folder.path("bin/hwm-editor"), the full path the function must return.
TEST_P(ProgramInDesktopEntry, ExecutableOfExecOnPath) {
    folder.write_program("bin/hwm-editor");
    environment.set("PATH", folder.path("bin"));
    const EntryCase& c = GetParam();
    std::optional<std::string> expected;
    if (c.program) expected = folder.path("bin/" + *c.program);
    EXPECT_EQ(program_in_desktop_entry(c.entry), expected);
}

// Shared header of an application entry, so the cases differ only in their Exec line.
const std::string kApplication = "[Desktop Entry]\nType=Application\nName=Editor\n";

// The last two entries have no Type=Application group header in the expected form, so all they may
// yield is nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramInDesktopEntry,
    ::testing::Values(EntryCase{"BareName", kApplication + "Exec=hwm-editor %f\n", "hwm-editor"},
                      EntryCase{"NotOnPath", kApplication + "Exec=hwm-gone %f\n", std::nullopt},
                      EntryCase{"NoExec", kApplication, std::nullopt},
                      EntryCase{"NotAnApplication", "[Desktop Entry]\nType=Link\nName=E\nURL=file:///\n", std::nullopt},
                      EntryCase{"NotAKeyFile", "Exec=hwm-editor\n\x01\xff", std::nullopt}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plat
