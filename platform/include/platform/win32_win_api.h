#pragma once
// The Windows routines themselves: userenv, advapi32, shell32 and wininet,
// with downloads through the downloader the program gives.
#include "platform/downloader.h"
#include "platform/win_api.h"
#include "runtime/path_space.h"

namespace plat {

class Win32WinApi : public WinApi {
public:
    // Without a downloader every download fails (INET_E_DOWNLOAD_FAILURE);
    // the downloader must outlive this object.
    explicit Win32WinApi(const rt::PathSpace& paths, Downloader* downloader = nullptr)
        : paths_(paths), downloader_(downloader) {}

    HANDLE GetCurrentProcess() override;
    BOOL OpenProcessToken(HANDLE process, DWORD desired_access, HANDLE* token) override;
    BOOL GetUserProfileDirectoryA(HANDLE token, char* buffer, DWORD* size) override;
    BOOL CloseHandle(HANDLE handle) override;
    LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD* reserved,
                       char* class_name, DWORD* class_size, FILETIME* last_write) override;
    std::uintptr_t SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* psfi, DWORD cb,
                                  DWORD flags) override;
    std::intptr_t FindExecutableA(const char* file, const char* directory, char* result) override;
    HRESULT URLDownloadToFileA(void* caller, const char* url, const char* file, DWORD reserved,
                               void* callback) override;
    BOOL DeleteUrlCacheEntryA(const char* url) override;

private:
    const rt::PathSpace& paths_;
    Downloader* downloader_;
};

}  // namespace plat
