// Drive, folder and file lists over a temp drive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_harness.h"
#include "runtime/error.h"
#include "testsupport/base/error_of.h"
#include "testsupport/base/working_folder.h"

namespace {

using testbase::error_of;
using tk::Event;
using tk::Kind;

// The drive mixes extension case, a dot-prefixed file and folder, a .txt file and a folder whose
// name matches the file pattern, plus a second tree under c:\other.
class FileLists : public ::testing::Test {
protected:
    FileLists() {
        h.drive.write("c:\\work\\a.HWM", "a");
        h.drive.write("c:\\work\\b.hwm", "b");
        h.drive.write("c:\\work\\.hidden.hwm", "h");
        h.drive.write("c:\\work\\c.txt", "c");
        h.drive.make_folder("c:\\work\\folder.hwm");
        h.drive.make_folder("c:\\work\\Beta");
        h.drive.make_folder("c:\\work\\alpha\\deep");
        h.drive.make_folder("c:\\work\\.secret");
        h.drive.write("c:\\other\\z.hwm", "z");
        h.drive.make_folder("c:\\other\\empty");
    }

    // The working folder is set only while the form is built, which is when the lists read it.
    void make() {
        // Lists start at the working folder, so it must lie on the temp drive.
        testbase::WorkingFolder cwd(h.drive.native("c:\\work"));
        form = &h.make({
            {.name = "Drive1", .kind = Kind::DriveList, .left = 100, .top = 100, .width = 2500, .height = 315,
             .tab_index = 0},
            {.name = "Dir1", .kind = Kind::FolderList, .left = 100, .top = 500, .width = 2500, .height = 1500,
             .tab_index = 1},
            {.name = "File1", .kind = Kind::FileList, .left = 100, .top = 2100, .width = 2500, .height = 1200,
             .tab_index = 2, .pattern = "*.hwm"},
        });
        // Each Change is logged as the list's name and its path at that moment, so tests can check
        // both order and values.
        for (const char* name : {"Drive1", "Dir1", "File1"})
            form->on(name, Event::Change, [this, name] { changes.push_back(std::string(name) + " " + (*form)[name].path()); });
    }
    tk::Control& c(const char* name) { return (*form)[name]; }

    tktest::FormHarness h;
    tk::Form* form = nullptr;
    std::vector<std::string> changes;
};

TEST_F(FileLists, StartAtTheCurrentDriveAndFolder) {
    make();
    EXPECT_EQ(c("Drive1").drive(), "c:");
    EXPECT_EQ(c("Dir1").path(), "c:\\work");
    EXPECT_EQ(c("Dir1").items(), (std::vector<std::string>{"alpha", "Beta", "folder.hwm"}));
    EXPECT_EQ(c("Dir1").ancestors(), (std::vector<std::string>{"c:\\", "c:\\work"}));
    EXPECT_EQ(c("File1").path(), "c:\\work");
    EXPECT_EQ(c("File1").items(), (std::vector<std::string>{"a.HWM", "b.hwm"}));
    EXPECT_TRUE(changes.empty());
}

// Each set_path rereads the list and raises Change once. Forward slashes become backslashes:
// c:/other reads back as c:\other.
TEST_F(FileLists, SettingAFolderFromCodeRaisesChangeAndRereads) {
    make();
    c("Dir1").set_path("c:\\work\\alpha");
    EXPECT_EQ(c("Dir1").items(), std::vector<std::string>{"deep"});
    EXPECT_EQ(c("Dir1").ancestors(), (std::vector<std::string>{"c:\\", "c:\\work", "c:\\work\\alpha"}));
    c("File1").set_path("c:/other");
    EXPECT_EQ(c("File1").path(), "c:\\other");
    EXPECT_EQ(c("File1").items(), std::vector<std::string>{"z.hwm"});
    EXPECT_EQ(changes, (std::vector<std::string>{"Dir1 c:\\work\\alpha", "File1 c:\\other"}));
}

// Setting Dir1 raises its Change, which sets File1. Setting the drive to "C:" raises Drive1's
// Change, which sets Dir1 to "c:", the drive's current folder (c:\work here). That in turn raises
// Dir1's Change and sets File1. The drive reads back in lower case.
TEST_F(FileLists, ChangeHandlersChainFromDriveToFolderToFiles) {
    make();
    form->on("Drive1", Event::Change, [this] { c("Dir1").set_path(c("Drive1").drive()); });
    form->on("Dir1", Event::Change, [this] { c("File1").set_path(c("Dir1").path()); });
    c("Dir1").set_path("c:\\other");
    EXPECT_EQ(c("File1").items(), std::vector<std::string>{"z.hwm"});
    {
        // A bare drive opens that drive's current folder.
        testbase::WorkingFolder cwd(h.drive.native("c:\\work"));
        c("Drive1").set_drive("C:");
    }
    EXPECT_EQ(c("Drive1").drive(), "c:");
    EXPECT_EQ(c("Dir1").path(), "c:\\work");
    EXPECT_EQ(c("File1").path(), "c:\\work");
    EXPECT_EQ(c("File1").items(), (std::vector<std::string>{"a.HWM", "b.hwm"}));
}

// A missing folder, or a file given as a folder, fails with error 76. Path, items and ancestors
// keep their old values, and no Change is raised.
TEST_F(FileLists, AMissingFolderIsError76AndLeavesTheListAsItWas) {
    make();
    for (const char* name : {"Dir1", "File1"}) {
        const auto items = c(name).items();
        EXPECT_EQ(error_of([&] { c(name).set_path("c:\\work\\nowhere"); }), rt::kPathNotFound) << name;
        EXPECT_EQ(c(name).path(), "c:\\work") << name;
        EXPECT_EQ(c(name).items(), items) << name;
    }
    // A file is no folder either.
    EXPECT_EQ(error_of([&] { c("Dir1").set_path("c:\\work\\c.txt"); }), rt::kPathNotFound);
    EXPECT_EQ(c("Dir1").ancestors(), (std::vector<std::string>{"c:\\", "c:\\work"}));
    EXPECT_TRUE(changes.empty());
}

// A file written after the list was read stays unseen, with the count still 2, until refresh()
// rereads the folder.
TEST_F(FileLists, RefreshRereadsTheFolder) {
    make();
    h.drive.write("c:\\work\\new.hwm", "n");
    EXPECT_EQ(c("File1").list_count(), 2);
    c("File1").refresh();
    EXPECT_EQ(c("File1").items(), (std::vector<std::string>{"a.HWM", "b.hwm", "new.hwm"}));
    EXPECT_EQ(c("File1").list(2), "new.hwm");
}

// At the root the list holds every folder of the drive, including program, which this fixture does
// not make.
TEST_F(FileLists, TheRootHasOnlyItselfAsAncestor) {
    make();
    c("Dir1").set_path("c:\\");
    EXPECT_EQ(c("Dir1").path(), "c:\\");
    EXPECT_EQ(c("Dir1").ancestors(), std::vector<std::string>{"c:\\"});
    EXPECT_EQ(c("Dir1").items(), (std::vector<std::string>{"other", "program", "work"}));
}

// A user's folder open changes the path and raises Change like code does, without ending the
// program.
TEST_F(FileLists, OpeningAFolderByTheUserRaisesChange) {
    make();
    h.backend.open_folder("Dir1", "c:\\work\\Beta");
    EXPECT_EQ(c("Dir1").path(), "c:\\work\\Beta");
    EXPECT_EQ(changes, std::vector<std::string>{"Dir1 c:\\work\\Beta"});
    EXPECT_FALSE(form->ended());
}

// Dir1's Change handler asks File1 for a missing folder. The error 76 goes unhandled, so it shows
// one error box titled with the app title and ends the program. File1's Change never runs, and a
// later folder open is ignored, leaving Dir1 at c:\other.
TEST_F(FileLists, AnErrorInTheChangeOfAnOpenedFolderEndsTheProgram) {
    make();
    int file_changes = 0;
    form->on("Dir1", Event::Change, [this] { c("File1").set_path(c("Dir1").path() + "\\missing"); });
    form->on("File1", Event::Change, [&] { ++file_changes; });
    h.backend.open_folder("Dir1", "c:\\other");
    ASSERT_EQ(h.error_boxes().size(), 1u);
    EXPECT_EQ(h.error_boxes()[0].title, tktest::kAppTitle);
    EXPECT_NE(h.error_boxes()[0].text.find("76"), std::string::npos);
    EXPECT_TRUE(form->ended());
    h.backend.open_folder("Dir1", "c:\\work");
    EXPECT_EQ(c("Dir1").path(), "c:\\other");
    EXPECT_EQ(file_changes, 0);
}

// Change is raised even though c: is already the drive.
TEST_F(FileLists, ChoosingADriveByTheUserRaisesChange) {
    make();
    h.backend.choose_drive("Drive1", "c:");
    EXPECT_EQ(changes, std::vector<std::string>{"Drive1 c:"});
}

}  // namespace
