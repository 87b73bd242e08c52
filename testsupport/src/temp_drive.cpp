/*
 * Maps Windows paths onto the temporary folder through a PathSpace whose only drive is c:, rooted
 * at that folder, and does plain file work on the native paths it gives. runtime() builds a
 * Runtime over the same mapping with the starter and windows members, and each call replaces the
 * one before it.
 */
#include "testsupport/temp_drive.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

std::string TempDrive::native(const std::string& windows_path) const {
    return rt::PathSpace({{'c', root()}}).to_native(windows_path);
}

void TempDrive::write(const std::string& windows_path, const std::string& bytes) const {
    const fs::path p = native(windows_path);
    fs::create_directories(p.parent_path());
    // Opening truncates any earlier file, and the folders are made first so that the open can
    // succeed.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string TempDrive::read(const std::string& windows_path) const {
    std::ifstream in(native(windows_path), std::ios::binary);
    std::ostringstream out;
    // A missing file leaves the stream failed, so nothing is copied and the result is an empty
    // string.
    out << in.rdbuf();
    return out.str();
}

bool TempDrive::exists(const std::string& windows_path) const { return fs::exists(native(windows_path)); }

void TempDrive::make_folder(const std::string& windows_path) const { fs::create_directories(native(windows_path)); }

void TempDrive::set_read_only(const std::string& windows_path) const {
    // Clears only the three write bits; read and execute stay as they were.
    fs::permissions(native(windows_path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

rt::Runtime& TempDrive::runtime(const std::string& app_folder, const std::string& command) {
    rt::PathSpace paths({{'c', root()}});
    rt::AppInfo app;
    app.title = "test";
    app.folder = app_folder;
    // The program folder is made on the drive before the runtime exists, so the runtime's
    // folder_native names a folder that is already there.
    make_folder(app_folder);
    app.folder_native = paths.to_native(app_folder);
    app.command = command;
    // Replacing runtime_ destroys any runtime from an earlier call, so a reference returned
    // earlier must not be used afterwards.
    runtime_ = std::make_unique<rt::Runtime>(std::move(paths), std::move(app), starter, windows);
    return *runtime_;
}

}  // namespace testsupport
