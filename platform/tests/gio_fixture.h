#pragma once
// A shared-mime-info database, desktop files, default-application lists
// and programs in a temporary tree, and the environment that points a
// probe process at them (and at nothing of this machine).
#include <map>
#include <string>
#include <string_view>

#include "probe_runner.h"
#include "testsupport/base/mime_tree.h"
#include "testsupport/base/temp_folder.h"

namespace plat::test {

class GioFixture {
public:
    GioFixture();

    // A type matched by "*.<ext>" with its description (none when empty).
    void add_type(std::string_view type, std::string_view ext, std::string_view comment);
    // A type matched by "*.<ext>" whose type file in the system data folder
    // holds `body` inside its <mime-type> element.
    void add_type_with_file(std::string_view type, std::string_view ext, std::string_view body);
    // The type file of `type` in the user's data folder, which is read first.
    void add_user_type_file(std::string_view type, std::string_view body);
    // applications/<relative> in the system data folder.
    void add_desktop_file(std::string_view relative, std::string_view content);
    // An application whose Exec is `program`, optionally claiming `mime_type`.
    void add_application(std::string_view relative, std::string_view program, std::string_view mime_type = "");
    // A file in the user's configuration folder (mimeapps.list and friends).
    void add_config(std::string_view name, std::string_view content);
    // An executable in the folder on PATH.
    void add_program(std::string_view name);
    // An empty document under the tree (c:\ is the tree's root).
    void add_document(std::string_view relative);

    std::map<std::string, std::string>& environment() { return environment_; }
    ProbeOutput probe(std::initializer_list<std::string> arguments) const;
    const testbase::TempFolder& tree() const { return tree_; }

private:
    testbase::TempFolder tree_{"hwm-platform"};
    testbase::MimeTree mime_{tree_.path("data")};
    std::map<std::string, std::string> environment_;
};

}  // namespace plat::test
