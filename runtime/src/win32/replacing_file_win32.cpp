/*
 * Writes a replacement for a file under a random partial name in the target's folder, then moves
 * it over the target in one step. create finds a free name, write passes on every byte, and
 * replace flushes, closes and renames. Until replace succeeds, the destructor deletes the partial
 * file, so a failed or abandoned replacement leaves the target as it was. write and replace return
 * the platform's error code, or 0 on success.
 */
#include <windows.h>

#include <random>
#include <utility>

#include "../partial_names.h"

#include "runtime/win32_replacing_file.h"
#include "win32_errors.h"

namespace rt {

namespace {

// ".hwm-partial-" and six random letters or digits, as on every platform.
std::string partial_name_in(const std::string& folder, std::mt19937& random) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The array also holds the terminating NUL, so sizeof kAlphabet - 2 is the index of the last
    // character: 62 characters give picks 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string path = folder;
    // A separator is added unless the folder already ends in one, or is a bare drive such as "c:",
    // which stays relative to that drive's current folder.
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') path += '\\';
    path += detail::kPartialPrefix;
    for (std::size_t i = 0; i < detail::kPartialRandomLength; ++i) path += kAlphabet[pick(random)];
    return path;
}

}  // namespace

std::optional<Win32ReplacingFile> Win32ReplacingFile::create(const std::string& target) {
    // In the target's folder, so the move stays on one volume. Opened without
    // sharing: while it is written, a clean-up in another process cannot
    // remove it.
    std::mt19937 random(std::random_device{}());
    const std::string folder = win32::parent_folder(target);
    // Up to 100 names are tried. Only a clash with an existing file, reported by CREATE_NEW as
    // ERROR_FILE_EXISTS, leads to another try; any other failure ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = partial_name_in(folder, random);
        HANDLE handle = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return Win32ReplacingFile(handle, std::move(temporary), target);
        if (GetLastError() != ERROR_FILE_EXISTS) return std::nullopt;
    }
    // Every name tried was already taken.
    return std::nullopt;
}

Win32ReplacingFile::Win32ReplacingFile(void* handle, std::string path, std::string target)
    : handle_(handle), path_(std::move(path)), target_(std::move(target)) {}

// The moved-from object is left with an invalid handle and replaced_ set to true, so its
// destructor neither closes the handle nor deletes the file this object now owns.
Win32ReplacingFile::Win32ReplacingFile(Win32ReplacingFile&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), path_(std::move(other.path_)),
      target_(std::move(other.target_)), replaced_(std::exchange(other.replaced_, true)) {}

Win32ReplacingFile::~Win32ReplacingFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    // replaced_ is true only after the move succeeded; otherwise the partial file is deleted, also
    // when replace failed after closing the handle.
    if (!replaced_) DeleteFileA(path_.c_str());
}

unsigned long Win32ReplacingFile::write(const void* data, unsigned long size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD written = 0;
        // WriteFile may take fewer bytes than asked, so the loop goes on from where it stopped.
        if (!WriteFile(handle_, bytes, size, &written, nullptr)) return GetLastError();
        bytes += written;
        size -= written;
    }
    return 0;
}

unsigned long Win32ReplacingFile::replace() {
    // Flushed first, so the data is on disk before the target's name points at it.
    if (!FlushFileBuffers(handle_)) return GetLastError();
    // The handle is taken out before closing, so the destructor will not close it again even if
    // closing fails. It must be closed here, because the file was opened without sharing and could
    // not be moved while open.
    if (!CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE))) return GetLastError();
    if (!MoveFileExA(path_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return GetLastError();
    replaced_ = true;
    return 0;
}

}  // namespace rt
