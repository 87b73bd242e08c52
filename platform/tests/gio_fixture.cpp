#include "gio_fixture.h"

#include <vector>

namespace plat::test {
namespace {

// A type file as update-mime-database writes it.
std::string type_file(std::string_view type, std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<mime-type xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\" type=\"" +
           std::string(type) + "\">\n  <!--Created automatically by update-mime-database. DO NOT EDIT!-->\n" +
           std::string(body) + "</mime-type>\n";
}

}  // namespace

GioFixture::GioFixture() {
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

void GioFixture::add_type(std::string_view type, std::string_view ext, std::string_view comment) {
    globs_ += "50:" + std::string(type) + ":*." + std::string(ext) + "\n";
    tree_.write("data/mime/globs2", globs_);
    if (comment.empty()) return;
    tree_.write("data/mime/" + std::string(type) + ".xml",
                type_file(type, "  <comment>" + std::string(comment) +
                                    "</comment>\n  <comment xml:lang=\"de\">Anderer Name</comment>\n"));
}

void GioFixture::add_type_with_file(std::string_view type, std::string_view ext, std::string_view body) {
    add_type(type, ext, "");
    tree_.write("data/mime/" + std::string(type) + ".xml", type_file(type, body));
}

void GioFixture::add_user_type_file(std::string_view type, std::string_view body) {
    tree_.write("home/share/mime/" + std::string(type) + ".xml", type_file(type, body));
}

void GioFixture::add_desktop_file(std::string_view relative, std::string_view content) {
    tree_.write("data/applications/" + std::string(relative), content);
}

void GioFixture::add_application(std::string_view relative, std::string_view program,
                                 std::string_view mime_type) {
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + std::string(relative) +
                        "\nExec=" + std::string(program) + " %f\n";
    add_desktop_file(relative, entry + (mime_type.empty() ? "" : "MimeType=" + std::string(mime_type) + ";\n"));
    if (mime_type.empty()) return;
    // GIO learns which applications claim a type from the cache that
    // update-desktop-database writes beside them, not from the files.
    std::string id(relative);
    for (char& c : id) {
        if (c == '/') c = '-';
    }
    mime_cache_ += std::string(mime_type) + "=" + id + ";\n";
    tree_.write("data/applications/mimeinfo.cache", "[MIME Cache]\n" + mime_cache_);
}

void GioFixture::add_config(std::string_view name, std::string_view content) {
    tree_.write("config/" + std::string(name), content);
}

void GioFixture::add_program(std::string_view name) { tree_.write_program("bin/" + std::string(name)); }

void GioFixture::add_document(std::string_view relative) { tree_.write(relative, ""); }

ProbeOutput GioFixture::probe(std::initializer_list<std::string> arguments) const {
    return run_probe(environment_, std::vector<std::string>(arguments));
}

}  // namespace plat::test
