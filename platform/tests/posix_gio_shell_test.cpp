// Type names (SHGetFileInfoA) and default programs (FindExecutableA) of
// PosixWinApi, asked in a fresh probe process for each fixture: GIO keeps
// what it read for the life of a process.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gio_fixture.h"

namespace plat {
namespace {

using test::GioFixture;

// add_basics registers this type for ".hwmt" with the description "HWM test document".
constexpr const char* kTestType = "application/x-hwmtest";

// The database every case starts from: one described type, one without a
// description, a document of each, and the editor program on PATH.
void add_basics(GioFixture& fixture) {
    fixture.add_type(kTestType, "hwmt", "HWM test document");
    fixture.add_type("application/x-hwmplain", "hwmp", "");
    // One document for each type, plus README with no extension at all, for the cases of an
    // unknown type.
    fixture.add_document("docs/report.hwmt");
    fixture.add_document("docs/notes.hwmp");
    fixture.add_document("docs/README");
    fixture.add_program("hwm-editor");
    fixture.add_program("hwm-viewer");
}

std::string answer(const GioFixture& fixture, std::initializer_list<std::string> arguments) {
    const auto output = fixture.probe(arguments);
    EXPECT_EQ(output.exit_code, 0);
    // Any line count but one is returned as "(n lines)", so a wrong count shows in the failure
    // text instead of indexing past the end.
    return output.lines.size() == 1 ? output.lines[0] : "(" + std::to_string(output.lines.size()) + " lines)";
}

TEST(PosixTypeNames, DescriptionOfTheExtensionOrUnknown) {
    GioFixture fixture;
    add_basics(fixture);
    // A 100-character description, for checking that long descriptions are cut.
    fixture.add_type("application/x-hwmlong", "hwml", std::string(100, 'L'));
    struct Case {
        std::string path;
        std::string expected;
    };
    // Answers are "<result> <name>". The extension after the last dot counts, in any case. A dot
    // in a folder name gives README no extension. A trailing dot or an empty path names nothing.
    // The long description comes back as 79 characters, leaving room for a terminator in an
    // 80-character field.
    const std::vector<Case> cases = {
        {".hwmt", "1 HWM test document"},
        {".HWMT", "1 HWM test document"},
        {"c:\\docs\\Report.Final.hwmt", "1 HWM test document"},
        {"report.hwmt", "1 HWM test document"},
        {".hwml", "1 " + std::string(79, 'L')},
        {".nosuch", "0 "},
        {"README", "0 "},
        {"c:\\dotted.folder\\README", "0 "},
        {"report.", "0 "},
        {"", "0 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer(fixture, {"type", c.path}), c.expected) << "path " << c.path;
    }
    // A known type without a description of its own still has a name.
    const std::string plain = answer(fixture, {"type", ".hwmp"});
    EXPECT_EQ(plain.substr(0, 2), "1 ");
    EXPECT_GT(plain.size(), 2u);
}

TEST(PosixTypeNames, KeysAndTheirNamesComeFromTheSameDatabase) {
    GioFixture fixture;
    add_basics(fixture);
    // Only the two extensions added by add_basics are listed, so enumeration reads the fixture's
    // database and nothing of this machine.
    const auto keys = fixture.probe({"keys", "260"});
    EXPECT_EQ(keys.lines, (std::vector<std::string>{"0 0 .hwmp", "1 0 .hwmt", "end 259"}));
    EXPECT_EQ(answer(fixture, {"type", ".hwmt"}), "1 HWM test document");
}

struct ProgramCase {
    std::string name;
    std::function<void(GioFixture&)> setup;
    std::vector<std::string> arguments;  // file [, folder]
    std::string expected;                // "<result> <program>"
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class PosixFindExecutable : public ::testing::TestWithParam<ProgramCase> {};

// Each case builds its own fixture, so its probe sees the basics plus that case's own setup only.
TEST_P(PosixFindExecutable, AnswersAsWindowsDoes) {
    const ProgramCase& c = GetParam();
    GioFixture fixture;
    add_basics(fixture);
    if (c.setup) c.setup(fixture);
    std::vector<std::string> arguments{"find"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto output = test::run_probe(fixture.environment(), arguments);
    ASSERT_EQ(output.exit_code, 0);
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0], c.expected);
}

const std::string kDefaultEditor =
    "[Default Applications]\napplication/x-hwmtest=hwm-editor.desktop\n";

// Both applications are installed, so the answer shows which one mimeapps.list chose.
void editor_is_default(GioFixture& fixture) {
    fixture.add_application("hwm-editor.desktop", "hwm-editor");
    fixture.add_application("hwm-viewer.desktop", "hwm-viewer");
    fixture.add_config("mimeapps.list", kDefaultEditor);
}

const std::string kReport = "c:\\docs\\report.hwmt";

// Success is "42 " plus the program's path as a c: name under the tree's root. A failure has an
// empty program.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixFindExecutable,
    ::testing::Values(
        ProgramCase{"DefaultFromMimeappsList", editor_is_default, {kReport}, "42 c:\\bin\\hwm-editor"},
        ProgramCase{"RelativeNameInTheGivenFolder", editor_is_default, {"report.hwmt", "c:\\docs"},
                    "42 c:\\bin\\hwm-editor"},
        ProgramCase{"DesktopListWinsForItsDesktop",
                    [](GioFixture& f) {
                        editor_is_default(f);
                        f.add_config("test-mimeapps.list",
                                     "[Default Applications]\napplication/x-hwmtest=hwm-viewer.desktop\n");
                        // XDG_CURRENT_DESKTOP=TEST makes test-mimeapps.list apply, and it names
                        // the viewer over the general list's editor.
                        f.environment()["XDG_CURRENT_DESKTOP"] = "TEST";
                    },
                    {kReport}, "42 c:\\bin\\hwm-viewer"},
        ProgramCase{"DesktopListIgnoredOnAnotherDesktop",
                    [](GioFixture& f) {
                        editor_is_default(f);
                        f.add_config("test-mimeapps.list",
                                     "[Default Applications]\napplication/x-hwmtest=hwm-viewer.desktop\n");
                        // No list exists for OTHER, so the general mimeapps.list decides.
                        f.environment()["XDG_CURRENT_DESKTOP"] = "OTHER";
                    },
                    {kReport}, "42 c:\\bin\\hwm-editor"},
        ProgramCase{"ApplicationClaimingTheTypeWithoutDefault",
                    [](GioFixture& f) { f.add_application("hwm-viewer.desktop", "hwm-viewer", kTestType); },
                    {kReport}, "42 c:\\bin\\hwm-viewer"},
        ProgramCase{"RemovedAssociationLeavesNone",
                    [](GioFixture& f) {
                        f.add_application("hwm-viewer.desktop", "hwm-viewer", kTestType);
                        // Removing the only application that claims the type leaves no program,
                        // even with no default set.
                        f.add_config("mimeapps.list",
                                     "[Removed Associations]\napplication/x-hwmtest=hwm-viewer.desktop;\n");
                    },
                    {kReport}, "31 "},
        ProgramCase{"DesktopFileInSubfolderHasPrefixedId",
                    [](GioFixture& f) {
                        // A desktop file in the subfolder sub gets the id "sub-viewer.desktop",
                        // which the default list uses.
                        f.add_application("sub/viewer.desktop", "hwm-viewer");
                        f.add_config("mimeapps.list",
                                     "[Default Applications]\napplication/x-hwmtest=sub-viewer.desktop\n");
                    },
                    {kReport}, "42 c:\\bin\\hwm-viewer"},
        ProgramCase{"StaleDefaultWhoseProgramIsGone",
                    [](GioFixture& f) {
                        // hwm-gone is not on PATH, so the stale default finds no program.
                        f.add_application("hwm-gone.desktop", "hwm-gone");
                        f.add_config("mimeapps.list",
                                     "[Default Applications]\napplication/x-hwmtest=hwm-gone.desktop\n");
                    },
                    {kReport}, "31 "},
        ProgramCase{"MalformedDesktopFile",
                    [](GioFixture& f) {
                        f.add_desktop_file("hwm-broken.desktop",
                                           "not a key file\n[Desktop Entry\nExec=\x01\xff\n");
                        f.add_config("mimeapps.list",
                                     "[Default Applications]\napplication/x-hwmtest=hwm-broken.desktop\n");
                    },
                    {kReport}, "31 "},
        ProgramCase{"ProgramGivenByAbsolutePath",
                    [](GioFixture& f) {
                        // An absolute native path inside the tree is still reported as a c: path.
                        f.add_application("hwm-editor.desktop", f.tree().path("bin/hwm-editor"));
                        f.add_config("mimeapps.list", kDefaultEditor);
                    },
                    {kReport}, "42 c:\\bin\\hwm-editor"},
        // Quoted, as a path with blanks must be; '$' escaped within the
        // quotes, and that backslash escaped again in the key file.
        ProgramCase{"QuotedProgramPathWithBlanks",
                    [](GioFixture& f) {
                        const std::string program = f.tree().write_program("Office $2020/bin/hwm writer");
                        std::string quoted = "\"";
                        // Each '$' gets a backslash escaped again for the key file, so "Office
                        // $2020" is written as "Office \\$2020". Key-file unescaping gives \$, and
                        // Exec quoting then gives $.
                        for (const char c : program) quoted += c == '$' ? std::string("\\\\$") : std::string(1, c);
                        f.add_application("hwm-editor.desktop", quoted + "\"");
                        f.add_config("mimeapps.list", kDefaultEditor);
                    },
                    {kReport}, "42 c:\\Office $2020\\bin\\hwm writer"},
        ProgramCase{"ProgramOutsideEveryDrive",
                    [](GioFixture& f) {
                        // /bin/sh lies outside the tree, which is the only mapped drive, so the
                        // program has no c: name.
                        f.add_application("hwm-editor.desktop", "/bin/sh");
                        f.add_config("mimeapps.list", kDefaultEditor);
                    },
                    {kReport}, "31 "},
        ProgramCase{"ProgramPathTooLongForTheResult",
                    [](GioFixture& f) {
                        // The result would be c:\deep\, then 250 d's, then \hwm-editor, 269
                        // characters in all, which is longer than MAX_PATH.
                        const std::string folder = "deep/" + std::string(250, 'd');
                        f.tree().write_program(folder + "/hwm-editor");
                        f.add_application("hwm-editor.desktop", f.tree().path(folder + "/hwm-editor"));
                        f.add_config("mimeapps.list", kDefaultEditor);
                    },
                    {kReport}, "31 "},
        ProgramCase{"TypeWithoutApplication", nullptr, {"c:\\docs\\notes.hwmp"}, "31 "},
        ProgramCase{"UnknownType", editor_is_default, {"c:\\docs\\README"}, "31 "},
        ProgramCase{"MissingFile", editor_is_default, {"c:\\docs\\gone.hwmt"}, "2 "},
        ProgramCase{"MissingFolder", editor_is_default, {"c:\\nowhere\\report.hwmt"}, "3 "},
        ProgramCase{"UnmappedDrive", editor_is_default, {"q:\\docs\\report.hwmt"}, "3 "},
        ProgramCase{"EmptyName", editor_is_default, {""}, "2 "}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plat
