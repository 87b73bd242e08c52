/*
 * Implements the test harness. Each helper maps a Windows path through drives() to a native path
 * inside the temporary c: and d: folders, then works on it with std::filesystem. start() builds
 * the runtime and Form1 over the same drive mapping, so the helpers and the program see one file
 * system. The destructor tears the form down before the runtime it was built on, then restores the
 * working folder.
 */
#include "copier_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace copier_test {

namespace fs = std::filesystem;

namespace {

// e: points at a path beside d:'s root that nothing here creates, so it behaves as a drive without
// a medium.
rt::PathSpace drives(const std::string& c, const std::string& d) {
    return rt::PathSpace({{'c', c}, {'d', d}, {'e', d + "-no-medium"}});
}

}  // namespace

// Saved before start moves the working folder into the drives.
CopierRun::CopierRun() : saved_working_(fs::current_path().string()) {}

CopierRun::~CopierRun() {
    // The form goes first because it holds a reference to *runtime_.
    form_.reset();
    runtime_.reset();
    // The error_code overload keeps the destructor from throwing.
    std::error_code ec;
    fs::current_path(saved_working_, ec);
}

std::string CopierRun::native(const std::string& path) const {
    return drives(c_.root(), d_.root()).to_native(path);
}

void CopierRun::write(const std::string& path, const std::string& bytes) const {
    const fs::path p = native(path);
    fs::create_directories(p.parent_path());
    // Binary mode lets bytes such as "\0" and "\r\n" reach the file unchanged.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string CopierRun::read(const std::string& path) const {
    std::ifstream in(native(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool CopierRun::exists(const std::string& path) const { return fs::exists(native(path)); }

void CopierRun::make_folder(const std::string& path) const { fs::create_directories(native(path)); }

void CopierRun::remove(const std::string& path) const { fs::remove(native(path)); }

void CopierRun::set_read_only(const std::string& path) const {
    // Only the write bits are removed, so the file or folder can still be read.
    fs::permissions(native(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void CopierRun::set_unreadable(const std::string& path) const {
    // Replacing with none also removes read access.
    fs::permissions(native(path), fs::perms::none, fs::perm_options::replace);
}

std::vector<std::string> CopierRun::entries(const std::string& folder) const {
    std::vector<std::string> names;
    // directory_iterator includes dot files, and sorting makes the result independent of listing
    // order.
    for (const auto& entry : fs::directory_iterator(native(folder))) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void CopierRun::start(const std::string& working, bool make_program_folder) {
    make_folder(working);
    if (make_program_folder) make_folder(kProgramFolder);
    // The drive lists open a drive at its current folder, so this decides where a drive choice
    // lands.
    fs::current_path(native(working));
    rt::AppInfo app;
    app.title = copier::kAppTitle;
    app.folder = kProgramFolder;
    app.folder_native = native(kProgramFolder);
    runtime_ = std::make_unique<rt::Runtime>(drives(c_.root(), d_.root()), std::move(app), starter_, windows_);
    form_ = std::make_unique<copier::Form1>(*runtime_, ui);
    ui.attach(*form_);
    // Runs Form_Load, which sets Dir1 and Dir2 and so fills File1.
    tk::run(*form_);
}

}  // namespace copier_test
