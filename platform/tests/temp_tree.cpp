/*
 * Owns a uniquely named folder under the system temporary directory, made in the constructor and
 * removed with everything in it by the destructor. path joins a relative name onto the root, and
 * write, write_program and make_folder create any missing parent folders first.
 */
#include "temp_tree.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace plat::test {

TempTree::TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hwm-platform-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable copy that ends in a NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = name.data();
}

TempTree::~TempTree() {
    // The error_code overload reports failure instead of throwing, which keeps the destructor from
    // throwing.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempTree::path(std::string_view relative) const { return root_ + "/" + std::string(relative); }

std::string TempTree::write(std::string_view relative, std::string_view content) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string TempTree::write_program(std::string_view relative) const {
    const std::string file = write(relative, "#!/bin/sh\nexit 0\n");
    // owner_all replaces the file's permissions with read, write and execute for the owner only,
    // so the script can be run.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

std::string TempTree::make_folder(std::string_view relative) const {
    const std::string folder = path(relative);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace plat::test
