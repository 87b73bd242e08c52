#pragma once
// The user's home folder and the profile routine's buffer contract.
#include <string>

#include "platform/win_api.h"

namespace plat {

// The home folder: $HOME when set and not empty, else the password
// database's entry for this user; trailing slashes dropped (a root stays
// "/"). Empty when neither knows it.
std::string native_home_folder();

// Writes `profile` and a NUL into `buffer` of `*size` characters. When it
// does not fit (or there is no buffer), returns 0, sets *size to the size
// needed and writes nothing.
BOOL write_profile(const std::string& profile, char* buffer, DWORD* size);

}  // namespace plat
