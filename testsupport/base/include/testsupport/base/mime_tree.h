#pragma once
// A shared-mime-info database and desktop files under one XDG data folder,
// as update-mime-database and update-desktop-database leave them.
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "testsupport/base/temp_folder.h"

namespace testbase {

class MimeTree {
public:
    // `data` is the data folder: mime/ and applications/ go under it.
    explicit MimeTree(std::string data) : data_(std::move(data)) {}

    // A type file holding `body` inside its <mime-type> element.
    static std::string type_file(std::string_view type, std::string_view body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<mime-type xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\" type=\"" +
               std::string(type) + "\">\n  <!--Created automatically by update-mime-database. DO NOT EDIT!-->\n" +
               std::string(body) + "</mime-type>\n";
    }

    // A type matched by "*.<ext>"; with a description (and a translation of
    // it beside, as installed packages have) unless `comment` is empty.
    void add_type(std::string_view type, std::string_view ext, std::string_view comment) {
        globs_ += "50:" + std::string(type) + ":*." + std::string(ext) + "\n";
        if (comment.empty()) return;
        write_type_file(type, "  <comment>" + std::string(comment) +
                                  "</comment>\n  <comment xml:lang=\"de\">Anderer Name</comment>\n");
    }
    void write_type_file(std::string_view type, std::string_view body) const {
        write_file(data_ + "/mime/" + std::string(type) + ".xml", type_file(type, body));
    }

    // applications/<desktop_file> named `name`, starting `exec` with the
    // file, claiming `types` (separated by ';', none when empty).
    void add_application(std::string_view desktop_file, std::string_view name, std::string_view exec,
                         std::string_view types) {
        const std::string entry = "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
                                  "\nExec=" + std::string(exec) + " %f\n";
        write_file(data_ + "/applications/" + std::string(desktop_file),
                   entry + (types.empty() ? "" : "MimeType=" + std::string(types) + ";\n"));
        // GIO learns which applications claim a type from the cache beside
        // the desktop files, not from the files; the id names subfolders
        // with '-'.
        std::string id(desktop_file);
        for (char& c : id) {
            if (c == '/') c = '-';
        }
        std::istringstream list{std::string(types)};
        for (std::string type; std::getline(list, type, ';');) {
            if (!type.empty()) mime_cache_ += type + "=" + id + ";\n";
        }
    }

    // globs2 and mimeinfo.cache as they stand (each once it has a line).
    void write() const {
        if (!globs_.empty()) write_file(data_ + "/mime/globs2", globs_);
        if (!mime_cache_.empty()) write_file(data_ + "/applications/mimeinfo.cache", "[MIME Cache]\n" + mime_cache_);
    }

private:
    std::string data_;
    std::string globs_;
    std::string mime_cache_;
};

}  // namespace testbase
