/*
 * Creates a uniquely named folder under the system temporary directory with mkdtemp, hands out
 * paths inside it, and writes files, folders and program copies there. The destructor removes the
 * whole tree. Every helper resolves its `relative` argument against root_ and creates missing
 * parent folders first.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "hwm-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern.data() is passed and the
    // changed pattern becomes the root.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    root_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path TempFolder::write(std::string_view relative, std::string_view bytes) const {
    const fs::path target = path(relative);
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state is checked once after the write, so a file that could not be opened also
    // throws here.
    if (!out) throw std::runtime_error("cannot write " + target.string());
    return target;
}

fs::path TempFolder::make_folder(std::string_view relative) const {
    const fs::path target = path(relative);
    fs::create_directories(target);
    return target;
}

fs::path TempFolder::copy_program(const fs::path& program, std::string_view relative) const {
    const fs::path target = path(relative);
    fs::create_directories(target.parent_path());
    fs::copy_file(program, target, fs::copy_options::overwrite_existing);
    // Owner read, write and execute are added to the bits the copy already has.
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
    return target;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace e2e
