/*
 * Builds a temporary tree holding a MIME database under data, desktop files, user configuration
 * and programs on PATH, then runs a probe process against it. The constructor creates the folders
 * and fills environment_ so that HOME, the XDG data and configuration variables and PATH all point
 * into the tree. LC_ALL=C fixes the language, and HWM_DRIVES maps drive c to the tree's root. Each
 * add method writes its files at once, so a probe may run between any two calls. probe passes
 * environment_ as it stands then, including edits made through environment().
 */
#include "gio_fixture.h"

#include <vector>

namespace plat::test {

GioFixture::GioFixture() {
    // These folders exist from the start. home/share and system-config are not created here, only
    // named in the environment.
    tree_.make_folder("home");
    tree_.make_folder("config");
    tree_.make_folder("bin");
    tree_.make_folder("data/mime");
    tree_.make_folder("data/applications");
    environment_ = {
        {"HOME", tree_.path("home")},
        {"XDG_DATA_HOME", tree_.path("home/share")},
        {"XDG_DATA_DIRS", tree_.path("data")},
        {"XDG_CONFIG_HOME", tree_.path("config")},
        {"XDG_CONFIG_DIRS", tree_.path("system-config")},
        {"PATH", tree_.path("bin")},
        {"LC_ALL", "C"},
        {"HWM_DRIVES", "c=" + tree_.root()},
    };
}

// Each change is written at once: a test probes whenever it likes.
void GioFixture::add_type(std::string_view type, std::string_view ext, std::string_view comment) {
    mime_.add_type(type, ext, comment);
    mime_.write();
}

void GioFixture::add_type_with_file(std::string_view type, std::string_view ext, std::string_view body) {
    // The type is registered with no description, so any comment comes from `body` in the type
    // file.
    add_type(type, ext, "");
    mime_.write_type_file(type, body);
}

void GioFixture::add_user_type_file(std::string_view type, std::string_view body) {
    // This goes straight into XDG_DATA_HOME's mime folder, outside the system database that mime_
    // writes.
    tree_.write("home/share/mime/" + std::string(type) + ".xml", testbase::MimeTree::type_file(type, body));
}

void GioFixture::add_desktop_file(std::string_view relative, std::string_view content) {
    tree_.write("data/applications/" + std::string(relative), content);
}

void GioFixture::add_application(std::string_view relative, std::string_view program,
                                 std::string_view mime_type) {
    mime_.add_application(relative, relative, program, mime_type);
    mime_.write();
}

void GioFixture::add_config(std::string_view name, std::string_view content) {
    tree_.write("config/" + std::string(name), content);
}

void GioFixture::add_program(std::string_view name) { tree_.write_program("bin/" + std::string(name)); }

// The path is relative to the tree's root, which is drive c, so "docs/report.hwmt" is
// c:\docs\report.hwmt.
void GioFixture::add_document(std::string_view relative) { tree_.write(relative, ""); }

ProbeOutput GioFixture::probe(std::initializer_list<std::string> arguments) const {
    return run_probe(environment_, std::vector<std::string>(arguments));
}

}  // namespace plat::test
