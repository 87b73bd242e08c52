#include "desktop_associations.h"

#include <sstream>
#include <utility>

namespace e2e {

DesktopAssociations::DesktopAssociations(const TempFolder& tree, std::string programs)
    : tree_(tree), programs_(std::move(programs)) {
    tree_.make_folder("xdg/data/mime");
    tree_.make_folder("xdg/data/applications");
    tree_.make_folder("xdg/config");
    tree_.make_folder(programs_);
}

void DesktopAssociations::add_type(std::string_view type, std::string_view ext, std::string_view comment) {
    globs_ += "50:" + std::string(type) + ":*." + std::string(ext) + "\n";
    tree_.write("xdg/data/mime/globs2", globs_);
    tree_.write("xdg/data/mime/" + std::string(type) + ".xml",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                "<mime-type xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\" type=\"" +
                    std::string(type) + "\">\n  <comment>" + std::string(comment) + "</comment>\n</mime-type>\n");
}

std::filesystem::path DesktopAssociations::add_default_application(std::string_view name,
                                                                   const std::filesystem::path& program,
                                                                   std::string_view types) {
    const std::string id = std::string(name) + ".desktop";
    const auto installed = tree_.copy_program(program, programs_ + "/" + std::string(name));
    tree_.write("xdg/data/applications/" + id, "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
                                                   "\nExec=" + std::string(name) + " %f\nMimeType=" +
                                                   std::string(types) + ";\n");
    // GIO learns which applications claim a type from the cache beside the
    // desktop files, and the user's choice from mimeapps.list.
    std::istringstream list{std::string(types)};
    for (std::string type; std::getline(list, type, ';');) {
        if (type.empty()) continue;
        mime_cache_ += type + "=" + id + ";\n";
        defaults_ += type + "=" + id + "\n";
    }
    tree_.write("xdg/data/applications/mimeinfo.cache", "[MIME Cache]\n" + mime_cache_);
    tree_.write("xdg/config/mimeapps.list", "[Default Applications]\n" + defaults_);
    return installed;
}

Environment DesktopAssociations::environment() const {
    return {
        {"XDG_DATA_HOME", tree_.path("xdg/home-data").string()},
        {"XDG_DATA_DIRS", tree_.path("xdg/data").string()},
        {"XDG_CONFIG_HOME", tree_.path("xdg/config").string()},
        {"XDG_CONFIG_DIRS", tree_.path("xdg/system-config").string()},
        {"PATH", tree_.path(programs_).string()},
    };
}

}  // namespace e2e
