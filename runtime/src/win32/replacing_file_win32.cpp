#include <windows.h>

#include <utility>

#include "runtime/win32_replacing_file.h"
#include "win32_errors.h"

namespace rt {

std::optional<Win32ReplacingFile> Win32ReplacingFile::create(const std::string& target) {
    char temporary[MAX_PATH];
    // A unique "hwm....tmp" in the target's folder, so the move stays on one volume.
    if (GetTempFileNameA(win32::parent_folder(target).c_str(), "hwm", 0, temporary) == 0) return std::nullopt;
    HANDLE handle = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        DeleteFileA(temporary);
        SetLastError(code);
        return std::nullopt;
    }
    return Win32ReplacingFile(handle, temporary, target);
}

Win32ReplacingFile::Win32ReplacingFile(void* handle, std::string path, std::string target)
    : handle_(handle), path_(std::move(path)), target_(std::move(target)) {}

Win32ReplacingFile::Win32ReplacingFile(Win32ReplacingFile&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), path_(std::move(other.path_)),
      target_(std::move(other.target_)), replaced_(std::exchange(other.replaced_, true)) {}

Win32ReplacingFile::~Win32ReplacingFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!replaced_) DeleteFileA(path_.c_str());
}

unsigned long Win32ReplacingFile::write(const void* data, unsigned long size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes, size, &written, nullptr)) return GetLastError();
        bytes += written;
        size -= written;
    }
    return 0;
}

unsigned long Win32ReplacingFile::replace() {
    if (!FlushFileBuffers(handle_)) return GetLastError();
    if (!CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE))) return GetLastError();
    if (!MoveFileExA(path_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return GetLastError();
    replaced_ = true;
    return 0;
}

}  // namespace rt
