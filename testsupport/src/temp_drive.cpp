#include "testsupport/temp_drive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

TempDrive::TempDrive() {
    std::string pattern = (fs::temp_directory_path() / "hwm-drive-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

TempDrive::~TempDrive() {
    runtime_.reset();
    std::error_code ec;
    // Read-only files and folders would stop the removal.
    for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); ++it)
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

std::string TempDrive::native(const std::string& windows_path) const {
    return rt::PathSpace({{'c', root_}}).to_native(windows_path);
}

void TempDrive::write(const std::string& windows_path, const std::string& bytes) const {
    const fs::path p = native(windows_path);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string TempDrive::read(const std::string& windows_path) const {
    std::ifstream in(native(windows_path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool TempDrive::exists(const std::string& windows_path) const { return fs::exists(native(windows_path)); }

void TempDrive::make_folder(const std::string& windows_path) const { fs::create_directories(native(windows_path)); }

void TempDrive::set_read_only(const std::string& windows_path) const {
    fs::permissions(native(windows_path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

rt::Runtime& TempDrive::runtime(const std::string& app_folder, const std::string& command) {
    rt::PathSpace paths({{'c', root_}});
    rt::AppInfo app;
    app.title = "test";
    app.folder = app_folder;
    make_folder(app_folder);
    app.folder_native = paths.to_native(app_folder);
    app.command = command;
    runtime_ = std::make_unique<rt::Runtime>(std::move(paths), std::move(app), starter, windows);
    return *runtime_;
}

}  // namespace testsupport
