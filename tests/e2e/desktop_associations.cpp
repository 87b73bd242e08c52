/*
 * Builds a desktop association tree for one test. The constructor creates the XDG data, config and
 * program folders; add_type and add_default_application each rewrite the mime tree and, for
 * defaults, mimeapps.list. environment() returns variables that point XDG lookups and PATH at this
 * tree only.
 */
#include "desktop_associations.h"

#include <sstream>
#include <utility>

namespace e2e {

DesktopAssociations::DesktopAssociations(const testbase::TempFolder& tree, std::string programs)
    : tree_(tree), programs_(std::move(programs)), mime_(tree_.path("xdg/data")) {
    tree_.make_folder("xdg/data/mime");
    tree_.make_folder("xdg/data/applications");
    tree_.make_folder("xdg/config");
    tree_.make_folder(programs_);
}

void DesktopAssociations::add_type(std::string_view type, std::string_view ext, std::string_view comment) {
    mime_.add_type(type, ext, comment);
    mime_.write();
}

// Each call appends to defaults_ and rewrites the whole mimeapps.list, so defaults from earlier
// calls are kept.
std::filesystem::path DesktopAssociations::add_default_application(std::string_view name,
                                                                   const std::filesystem::path& program,
                                                                   std::string_view types) {
    const std::string id = std::string(name) + ".desktop";
    const auto installed = tree_.copy_program(program, programs_ + "/" + std::string(name));
    mime_.add_application(id, name, name, types);
    mime_.write();
    // The user's choice comes from mimeapps.list.
    std::istringstream list{std::string(types)};
    // For "text/rtf;application/msword;" this yields two lines such as "text/rtf=name.desktop",
    // and the empty piece after the trailing ';' is skipped.
    for (std::string type; std::getline(list, type, ';');) {
        if (!type.empty()) defaults_ += type + "=" + id + "\n";
    }
    tree_.write("xdg/config/mimeapps.list", "[Default Applications]\n" + defaults_);
    return installed;
}

Environment DesktopAssociations::environment() const {
    // PATH holds only the programs folder, so a program found by name must have been added here.
    return {
        {"XDG_DATA_HOME", tree_.path("xdg/home-data")},
        {"XDG_DATA_DIRS", tree_.path("xdg/data")},
        {"XDG_CONFIG_HOME", tree_.path("xdg/config")},
        {"XDG_CONFIG_DIRS", tree_.path("xdg/system-config")},
        {"PATH", tree_.path(programs_)},
    };
}

}  // namespace e2e
