// FindExecutableA: the default program of a file's type, as a Windows path.
#include <sys/stat.h>

#include <string>

#include "gio_shell.h"
#include "platform/posix_win_api.h"
#include "runtime/error.h"
#include "windows_names.h"

namespace plat {
namespace {

constexpr std::intptr_t kOutOfResources = 0;
constexpr std::intptr_t kFileNotFound = 2;
constexpr std::intptr_t kPathNotFound = 3;
constexpr std::intptr_t kFound = 42;

bool is_relative_windows_path(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return false;
    return path.empty() || (path[0] != '\\' && path[0] != '/');
}

bool exists(const std::string& native) {
    struct stat info {};
    return ::stat(native.c_str(), &info) == 0;
}

bool is_folder(const std::string& native) {
    struct stat info {};
    return ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string parent_of(const std::string& native) {
    const auto slash = native.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

std::string name_of(const std::string& native) {
    const auto slash = native.find_last_of('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

}  // namespace

// A default program that is gone from PATH, lies outside the drives, or
// whose path does not fit the 260-character result whole counts as no
// association (31): a cut path would name a program that is not there.
std::intptr_t PosixWinApi::FindExecutableA(const char* file, const char* directory, char* result) {
    if (result == nullptr) return kOutOfResources;
    result[0] = '\0';
    std::string windows_file = text_of(file);
    if (windows_file.empty()) return kFileNotFound;
    const std::string folder = text_of(directory);
    if (!folder.empty() && is_relative_windows_path(windows_file)) {
        windows_file = folder + (folder.back() == '\\' || folder.back() == '/' ? "" : "\\") + windows_file;
    }

    std::string native;
    try {
        native = paths().to_native(windows_file);
    } catch (const rt::RuntimeError& error) {
        return error.number() == rt::kPathNotFound ? kPathNotFound : kFileNotFound;
    }
    if (!exists(native)) return is_folder(parent_of(native)) ? kFileNotFound : kPathNotFound;

    const auto program = default_program_for_name(name_of(native));
    if (!program) return SE_ERR_NOASSOC;
    std::string windows_program;
    try {
        windows_program = paths().to_windows(*program);
    } catch (const rt::RuntimeError&) {
        return SE_ERR_NOASSOC;
    }
    if (windows_program.size() + 1 > MAX_PATH) return SE_ERR_NOASSOC;
    copy_truncated(windows_program, result, MAX_PATH);
    return kFound;
}

}  // namespace plat
