#pragma once
// A scripted stand-in for the Windows routines, for tests.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win_api.h"

namespace plat {

class FakeWinApi : public WinApi {
public:
    // Profile: the folder GetUserProfileDirectoryA reports (Windows path).
    std::string profile = "c:\\home\\ann";
    bool token_fails = false;    // OpenProcessToken returns 0
    bool routines_missing = false;  // the profile routines raise RuntimeError 53 (library not loadable)

    // Registered keys in the order RegEnumKeyExA gives them; enumeration
    // returns `enum_error` (instead of 259) once `enum_error_at` is reached.
    std::vector<std::string> keys;
    std::optional<DWORD> enum_error_at;
    LONG enum_error = 1;

    // Type names by lowercase extension (".doc"); missing means unknown (0).
    std::map<std::string, std::string> type_names;
    // FindExecutableA by lowercase extension of the file: the program path
    // (result 42) or, as `fail_codes`, a result below 32.
    std::map<std::string, std::string> programs;
    std::map<std::string, std::intptr_t> fail_codes;
    std::vector<std::string> find_calls;  // the file names asked about

    // Downloads: url -> body. A url not here fails. `on_download` runs
    // first, when set, and may answer itself (return a result).
    std::map<std::string, std::string> bodies;
    std::function<std::optional<HRESULT>(const std::string& url, const std::string& file)> on_download;
    std::vector<std::string> downloads;      // urls asked for, in order
    std::vector<std::string> cache_deletes;  // urls whose cache entry was dropped
    // Writes a downloaded body to a Windows path; set by the test to the
    // runtime's file writer (the fake knows no path space).
    std::function<void(const std::string& file, const std::string& body)> write_file;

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
};

}  // namespace plat
