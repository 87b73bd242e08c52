/*
 * Profile routines on POSIX. The process and token handles are fixed values, and the profile
 * folder is the home folder expressed as a Windows path. The registry, shell and download routines
 * answer as though nothing were registered.
 */
#include "platform/posix_profile_api.h"

#include "runtime/error.h"
#include "user_profile.h"

namespace plat {

namespace {

constexpr HANDLE kCurrentProcess = static_cast<HANDLE>(-1);  // the pseudo handle, as on Windows
constexpr HANDLE kProcessToken = 0x7001;                      // stands for this user's token

}  // namespace

HANDLE PosixProfileApi::GetCurrentProcess() { return kCurrentProcess; }

BOOL PosixProfileApi::OpenProcessToken(HANDLE, DWORD, HANDLE* token) {
    // The process handle and requested access are not checked; only a null out-pointer fails.
    if (token == nullptr) return 0;
    *token = kProcessToken;
    return 1;
}

BOOL PosixProfileApi::GetUserProfileDirectoryA(HANDLE token, char* buffer, DWORD* size) {
    // Only the token that OpenProcessToken hands out is accepted.
    if (token != kProcessToken) return 0;
    const std::string home = native_home_folder();
    if (home.empty()) return 0;
    std::string profile;
    try {
        profile = paths_.to_windows(home);
    } catch (const rt::RuntimeError&) {
        return 0;  // the home folder lies on no drive the programs can see
    }
    return write_profile(profile, buffer, size);
}

// The handles are fixed values with nothing behind them, so closing always succeeds.
BOOL PosixProfileApi::CloseHandle(HANDLE) { return 1; }

// No keys exist at this level, so even index 0 reports the end of the list.
LONG PosixProfileApi::RegEnumKeyExA(HKEY, DWORD, char*, DWORD*, DWORD*, char*, DWORD*, FILETIME*) {
    return ERROR_NO_MORE_ITEMS;
}

std::uintptr_t PosixProfileApi::SHGetFileInfoA(const char*, DWORD, SHFILEINFOA*, DWORD, DWORD) { return 0; }

std::intptr_t PosixProfileApi::FindExecutableA(const char*, const char*, char*) { return SE_ERR_NOASSOC; }

HRESULT PosixProfileApi::URLDownloadToFileA(void*, const char*, const char*, DWORD, void*) { return E_FAIL; }

BOOL PosixProfileApi::DeleteUrlCacheEntryA(const char*) { return 1; }

}  // namespace plat
