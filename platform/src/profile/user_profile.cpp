/*
 * Finds the user's home folder, from $HOME or else from the password database.
 */
#include "user_profile.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace plat {
namespace {

std::string home_from_password_database() {
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when there is no fixed limit, so 16384 bytes is used instead.
    std::vector<char> scratch(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the buffer was too small, so it is doubled until the entry fits. Any other
    // failure or a missing entry leaves found null, which gives an empty result.
    while (getpwuid_r(getuid(), &entry, scratch.data(), scratch.size(), &found) == ERANGE) {
        scratch.resize(scratch.size() * 2);
    }
    return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

}  // namespace

std::string native_home_folder() {
    const char* home = std::getenv("HOME");
    std::string folder = home && *home ? std::string(home) : home_from_password_database();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace plat
