#pragma once
// The profile routines over this machine (the home folder from HOME, else
// the password database), and nothing else: programs that only need the
// profile link this alone and load no file-type or download library.
#include "platform/win_api.h"
#include "runtime/path_space.h"

namespace plat {

class PosixProfileApi : public WinApi {
public:
    explicit PosixProfileApi(const rt::PathSpace& paths) : paths_(paths) {}

    HANDLE GetCurrentProcess() override;
    BOOL OpenProcessToken(HANDLE process, DWORD desired_access, HANDLE* token) override;
    BOOL GetUserProfileDirectoryA(HANDLE token, char* buffer, DWORD* size) override;
    BOOL CloseHandle(HANDLE handle) override;

    // Not available here: the enumeration is empty, no type is known, no
    // program found, no download made.
    LONG RegEnumKeyExA(HKEY, DWORD, char*, DWORD*, DWORD*, char*, DWORD*, FILETIME*) override;
    std::uintptr_t SHGetFileInfoA(const char*, DWORD, SHFILEINFOA*, DWORD, DWORD) override;
    std::intptr_t FindExecutableA(const char*, const char*, char*) override;
    HRESULT URLDownloadToFileA(void*, const char*, const char*, DWORD, void*) override;
    BOOL DeleteUrlCacheEntryA(const char*) override;

protected:
    const rt::PathSpace& paths() const { return paths_; }

private:
    const rt::PathSpace& paths_;
};

}  // namespace plat
