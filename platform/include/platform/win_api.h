#pragma once
// The Windows routines the programs call, with the contracts they rely on:
// caller-owned buffers and sizes, NUL-terminated results, result codes.
// Paths and file names passed in are Windows paths of the runtime's path
// space.
#include <cstddef>
#include <cstdint>

namespace plat {

using HANDLE = std::uintptr_t;
using HKEY = std::uintptr_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using HRESULT = std::int32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr DWORD TOKEN_QUERY = 8;
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;
inline constexpr std::size_t MAX_PATH = 260;
inline constexpr DWORD SHGFI_TYPENAME = 0x400;
inline constexpr DWORD SHGFI_USEFILEATTRIBUTES = 0x10;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008u);

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct SHFILEINFOA {
    std::uintptr_t hIcon;  // 32 bits on the platform the record comes from; never read here
    int iIcon;
    DWORD dwAttributes;
    char szDisplayName[260];
    char szTypeName[80];
};

class WinApi {
public:
    virtual ~WinApi() = default;

    // --- user profile (userenv, advapi32, kernel32)
    virtual HANDLE GetCurrentProcess() = 0;
    // Nonzero on success; `token` receives a handle usable by the profile query.
    virtual BOOL OpenProcessToken(HANDLE process, DWORD desired_access, HANDLE* token) = 0;
    // Writes the profile folder (a Windows path) and a NUL into `buffer` of
    // `*size` characters. When it does not fit (length + 1 > *size) it fails:
    // returns 0, sets *size to the size needed, writes nothing.
    virtual BOOL GetUserProfileDirectoryA(HANDLE token, char* buffer, DWORD* size) = 0;
    virtual BOOL CloseHandle(HANDLE handle) = 0;

    // --- registered file types (advapi32)
    // Key `index` of the class root, names in case-insensitive order: ".ext"
    // keys of the registered types. 0 and the NUL-terminated name when it
    // fits (*name_size in: buffer size; out: length without NUL); 234
    // (ERROR_MORE_DATA) when it does not; 259 after the last key.
    virtual LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size,
                               DWORD* reserved, char* class_name, DWORD* class_size,
                               FILETIME* last_write) = 0;

    // --- shell (shell32)
    // With SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES: the type name of the
    // file name's extension into psfi->szTypeName; nonzero on success, 0
    // when the type is unknown.
    virtual std::uintptr_t SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* psfi,
                                          DWORD cb, DWORD flags) = 0;
    // The program that opens `file` (a Windows path), as a NUL-terminated
    // Windows path in `result` (260 characters). > 32 on success; 2 file not
    // found, 3 path not found, 31 no association, 42 ... as on Windows.
    virtual std::intptr_t FindExecutableA(const char* file, const char* directory, char* result) = 0;

    // --- internet (urlmon, wininet)
    // Fetches `url` into `file` (a Windows path). S_OK only when the whole
    // body of a successful answer arrived; the file is replaced only then.
    virtual HRESULT URLDownloadToFileA(void* caller, const char* url, const char* file,
                                       DWORD reserved, void* callback) = 0;
    virtual BOOL DeleteUrlCacheEntryA(const char* url) = 0;
};

}  // namespace plat
