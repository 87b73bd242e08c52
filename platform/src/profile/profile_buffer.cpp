// The profile routine's buffer contract, the same for every implementation.
#include <cstring>

#include "user_profile.h"

namespace plat {

BOOL write_profile(const std::string& profile, char* buffer, DWORD* size) {
    if (size == nullptr) return 0;
    const auto needed = static_cast<DWORD>(profile.size() + 1);
    if (buffer == nullptr || needed > *size) {
        *size = needed;
        return 0;
    }
    std::memcpy(buffer, profile.c_str(), needed);
    return 1;
}

}  // namespace plat
