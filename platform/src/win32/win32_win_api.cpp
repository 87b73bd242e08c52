// plat::WinApi over the platform's own routines. The interface declares the
// routines' types itself, so this file includes it before the platform's
// headers, whose macros would otherwise rewrite its names.
#include "platform/win32_win_api.h"

#include "windows_names.h"

namespace {
constexpr plat::HKEY kClassesRoot = plat::HKEY_CLASSES_ROOT;
constexpr plat::HRESULT kDownloadFailure = plat::INET_E_DOWNLOAD_FAILURE;
constexpr plat::LONG kInvalidHandle = plat::ERROR_INVALID_HANDLE;
}  // namespace

#include <windows.h>
#include <shellapi.h>
#include <userenv.h>
#include <wininet.h>

#include <cstring>
#include <string>

#include "runtime/error.h"

namespace {
const ::HKEY kNativeClassesRoot = HKEY_CLASSES_ROOT;
}  // namespace

namespace plat {
namespace {

::HANDLE native(HANDLE handle) { return reinterpret_cast<::HANDLE>(handle); }

// A Windows path of the programs as the platform's path ("" when it names
// nothing the path space knows: the routine then fails as for a missing file).
std::string native_path(const rt::PathSpace& paths, const char* path) {
    if (path == nullptr) return {};
    try {
        return paths.to_native(path);
    } catch (const rt::RuntimeError&) {
        return path;
    }
}

}  // namespace

HANDLE Win32WinApi::GetCurrentProcess() { return reinterpret_cast<HANDLE>(::GetCurrentProcess()); }

BOOL Win32WinApi::OpenProcessToken(HANDLE process, DWORD desired_access, HANDLE* token) {
    ::HANDLE opened = nullptr;
    const BOOL result = ::OpenProcessToken(native(process), desired_access, &opened);
    if (token != nullptr) *token = reinterpret_cast<HANDLE>(opened);
    return result;
}

BOOL Win32WinApi::GetUserProfileDirectoryA(HANDLE token, char* buffer, DWORD* size) {
    if (size == nullptr) return ::GetUserProfileDirectoryA(native(token), buffer, nullptr);
    ::DWORD native_size = *size;
    const BOOL result = ::GetUserProfileDirectoryA(native(token), buffer, &native_size);
    *size = native_size;
    return result;
}

BOOL Win32WinApi::CloseHandle(HANDLE handle) { return ::CloseHandle(native(handle)); }

LONG Win32WinApi::RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD*, char* class_name,
                                DWORD* class_size, FILETIME* last_write) {
    if (key != kClassesRoot) return kInvalidHandle;
    ::DWORD native_name_size = name_size != nullptr ? *name_size : 0;
    ::DWORD native_class_size = class_size != nullptr ? *class_size : 0;
    ::FILETIME written{};
    const LONG result = ::RegEnumKeyExA(kNativeClassesRoot, index, name, name_size ? &native_name_size : nullptr,
                                        nullptr, class_name, class_size ? &native_class_size : nullptr, &written);
    if (name_size != nullptr) *name_size = native_name_size;
    if (class_size != nullptr) *class_size = native_class_size;
    if (last_write != nullptr) *last_write = {written.dwLowDateTime, written.dwHighDateTime};
    return result;
}

std::uintptr_t Win32WinApi::SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* psfi, DWORD,
                                           DWORD flags) {
    // The platform's record differs in size from the interface's (64-bit
    // icon handle): ask with its own and copy the fields over. Callers pass
    // the record's size of the platform they were written for (352), which
    // is smaller than ours with its padding, so `cb` is not checked against
    // ours: the record is always the interface's.
    ::SHFILEINFOA info{};
    const std::string file = native_path(paths_, path);
    const DWORD_PTR result = ::SHGetFileInfoA(file.c_str(), attributes, &info, sizeof info, flags);
    if (psfi != nullptr) {
        psfi->hIcon = reinterpret_cast<std::uintptr_t>(info.hIcon);
        psfi->iIcon = info.iIcon;
        psfi->dwAttributes = info.dwAttributes;
        copy_truncated(info.szDisplayName, psfi->szDisplayName, sizeof psfi->szDisplayName);
        copy_truncated(info.szTypeName, psfi->szTypeName, sizeof psfi->szTypeName);
    }
    return result;
}

std::intptr_t Win32WinApi::FindExecutableA(const char* file, const char* directory, char* result) {
    const std::string native_file = native_path(paths_, file);
    const std::string native_directory = native_path(paths_, directory);
    return reinterpret_cast<std::intptr_t>(::FindExecutableA(
        native_file.c_str(), directory != nullptr ? native_directory.c_str() : nullptr, result));
}

HRESULT Win32WinApi::URLDownloadToFileA(void*, const char* url, const char* file, DWORD, void*) {
    // The platform's own routine counts an error page as a download.
    if (downloader_ == nullptr) return kDownloadFailure;
    return downloader_->download(url, file);
}

BOOL Win32WinApi::DeleteUrlCacheEntryA(const char* url) { return ::DeleteUrlCacheEntryA(url); }

}  // namespace plat
