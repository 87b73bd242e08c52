/*
 * Answers Win32 profile, registry, shell and download calls from fields a test fills in, and
 * records the calls for later checks. routines_missing makes the profile routines throw a
 * file-not-found RuntimeError, and token_fails refuses the token. enum_error_at ends enumeration
 * at an index. fail_codes and programs drive FindExecutableA, while bodies, on_download and
 * write_file drive downloads. find_calls, downloads and cache_deletes keep each call's argument in
 * call order.
 */
#include "platform/fake_win_api.h"

#include "runtime/error.h"
#include "user_profile.h"
#include "windows_names.h"

namespace plat {
namespace {

constexpr HANDLE kFakeProcess = static_cast<HANDLE>(-1);
constexpr HANDLE kFakeToken = 0x7001;
constexpr std::intptr_t kFound = 42;

// The lowercase ".ext" of a path's last component; "" when it has none.
std::string extension_key(std::string_view path) {
    // "Setup.EXE" gives ".exe", so the type_names, programs and fail_codes tables are keyed in
    // lowercase with the dot.
    const std::string ext = extension_of(path);
    return ext.empty() ? std::string() : "." + lowercase(ext);
}

}  // namespace

HANDLE FakeWinApi::GetCurrentProcess() {
    if (routines_missing) throw rt::RuntimeError(rt::kFileNotFound);
    return kFakeProcess;
}

BOOL FakeWinApi::OpenProcessToken(HANDLE, DWORD, HANDLE* token) {
    if (routines_missing) throw rt::RuntimeError(rt::kFileNotFound);
    // A null out-pointer is refused before token_fails is consulted, so it fails even when tokens
    // are allowed.
    if (token == nullptr) return 0;
    *token = token_fails ? 0 : kFakeToken;
    return token_fails ? 0 : 1;
}

BOOL FakeWinApi::GetUserProfileDirectoryA(HANDLE token, char* buffer, DWORD* size) {
    if (routines_missing) throw rt::RuntimeError(rt::kFileNotFound);
    if (token != kFakeToken) return 0;  // no token was issued
    return write_profile(profile, buffer, size);
}

BOOL FakeWinApi::CloseHandle(HANDLE) { return 1; }

LONG FakeWinApi::RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD*,
                               char* class_name, DWORD* class_size, FILETIME* last_write) {
    const LONG bad_arguments = check_enum_arguments(key, name, name_size);
    if (bad_arguments != ERROR_SUCCESS) return bad_arguments;
    // Once enum_error_at is set, every index at or past it fails. With 2, indexes 0 and 1
    // enumerate and 2 onward return enum_error.
    if (enum_error_at && index >= *enum_error_at) return enum_error;
    return enumerate_key(keys, index, name, name_size, class_name, class_size, last_write);
}

std::uintptr_t FakeWinApi::SHGetFileInfoA(const char* path, DWORD, SHFILEINFOA* psfi, DWORD,
                                          DWORD flags) {
    if (psfi == nullptr || (flags & SHGFI_TYPENAME) == 0) return 0;
    const auto found = type_names.find(extension_key(text_of(path)));
    if (found == type_names.end()) return 0;
    return answer_type_name(found->second, psfi);
}

std::intptr_t FakeWinApi::FindExecutableA(const char* file, const char*, char* result) {
    const std::string name = text_of(file);
    // The name is recorded before any lookup, so calls for failing and unknown extensions are
    // counted too.
    find_calls.push_back(name);
    const std::string key = extension_key(name);
    // For the same extension, an entry in fail_codes wins over one in programs.
    if (const auto failed = fail_codes.find(key); failed != fail_codes.end()) return failed->second;
    const auto program = programs.find(key);
    if (program == programs.end()) return SE_ERR_NOASSOC;
    copy_truncated(program->second, result, MAX_PATH);
    return kFound;
}

HRESULT FakeWinApi::URLDownloadToFileA(void*, const char* url, const char* file, DWORD, void*) {
    const std::string address = text_of(url);
    const std::string target = text_of(file);
    downloads.push_back(address);
    // on_download can take over any call: returning an answer ends the call without consulting
    // bodies, and returning nothing falls through to the table.
    if (on_download) {
        if (const auto answer = on_download(address, target)) return *answer;
    }
    const auto body = bodies.find(address);
    if (body == bodies.end()) return INET_E_DOWNLOAD_FAILURE;
    // Without write_file the call succeeds without touching any file.
    if (write_file) {
        try {
            write_file(target, body->second);
        } catch (const rt::RuntimeError&) {
            return E_FAIL;  // the routine reports a file it cannot write; it never raises
        }
    }
    return S_OK;
}

BOOL FakeWinApi::DeleteUrlCacheEntryA(const char* url) {
    cache_deletes.push_back(text_of(url));
    return 1;
}

}  // namespace plat
