// Files and folders through the platform's routines. Listings match the
// long names only (a short name such as X~1.HWM would let "*.hwm" match
// "x.hwmx") and leave hidden and system files out.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "../name_order.h"
#include "../partial_names.h"
#include "runtime/error.h"
#include "runtime/file_system.h"
#include "runtime/win32_replacing_file.h"
#include "win32_errors.h"

namespace rt {
namespace {

// Copies move 1 MiB at a time through one heap buffer per copy.
constexpr DWORD kChunk = 1 << 20;

// These deleters let unique_ptr close a search handle or a file handle on every exit, including a
// throw.
struct FindCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
};
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

DWORD attributes_of(const std::string& native) { return GetFileAttributesA(native.c_str()); }

// Checks first that the folder exists and is a folder, so a missing one gives path not found
// rather than an empty list; the names that keep accepts come back sorted ignoring case.
template <typename Keep>
std::vector<std::string> list_entries(const PathSpace& paths, std::string_view folder, Keep keep) {
    const std::string native = paths.to_native(folder);
    const DWORD attributes = attributes_of(native);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        throw RuntimeError(kPathNotFound);
    WIN32_FIND_DATAA found{};
    // For example "c:\docs" becomes "c:\docs\*", which lists every entry.
    const std::string all = with_trailing_backslash(native) + "*";
    HANDLE first = FindFirstFileExA(all.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (first == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return {};  // not even "." (a drive's root)
        win32::raise_last_error(true);
    }
    std::unique_ptr<void, FindCloser> search(first);
    std::vector<std::string> names;
    do {
        const std::string name = found.cFileName;
        // The dot entries and hidden or system ones are dropped before keep sees them.
        if (name == "." || name == "..") continue;
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) continue;
        if (keep(name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) names.push_back(name);
    } while (FindNextFileA(search.get(), &found));
    // Sorted ignoring case, so "a.txt" comes before "B.txt" whatever order the search returned.
    std::sort(names.begin(), names.end(), detail::less_ignoring_case);
    return names;
}

// Reads until ReadFile reports 0 bytes, which is the end of file on this synchronous handle. A
// read failure throws from the last error, and a write failure throws from the code that the
// replacing file returns.
void copy_bytes(HANDLE from, Win32ReplacingFile& to) {
    auto buffer = std::make_unique<char[]>(kChunk);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer.get(), kChunk, &got, nullptr)) win32::raise_last_error();
        if (got == 0) return;
        if (DWORD code = to.write(buffer.get(), got); code != 0)
            throw RuntimeError(win32::error_number_from_code(code, true));
    }
}

}  // namespace

// A folder's length is 0, and a missing path gives file not found. The size joins the high and low
// 32-bit halves: high 1 and low 5 give 4 294 967 301.
std::int64_t FileSystem::file_len(std::string_view path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(paths_.to_native(path).c_str(), GetFileExInfoStandard, &data))
        throw RuntimeError(kFileNotFound);
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void FileSystem::make_folder(std::string_view path) const {
    if (!CreateDirectoryA(paths_.to_native(path).c_str(), nullptr)) win32::raise_last_error(true);
}

bool FileSystem::folder_exists(std::string_view path) const {
    // to_native throws for a name it cannot take, such as an empty one, and that counts as not
    // existing.
    try {
        const DWORD attributes = attributes_of(paths_.to_native(path));
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool FileSystem::file_exists(std::string_view path) const {
    try {
        const DWORD attributes = attributes_of(paths_.to_native(path));
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    } catch (const RuntimeError&) {
        return false;
    }
}

std::vector<std::string> FileSystem::list_files(std::string_view folder, std::string_view pattern) const {
    // An empty pattern lists every file.
    const std::string_view effective = pattern.empty() ? std::string_view("*") : pattern;
    return list_entries(paths_, folder, [&](const std::string& name, bool is_folder) {
        return !is_folder && matches_pattern(name, effective);
    });
}

std::vector<std::string> FileSystem::list_folders(std::string_view folder) const {
    return list_entries(paths_, folder, [](const std::string&, bool is_folder) { return is_folder; });
}

// Copies into a Win32ReplacingFile made for the target and calls replace only after every byte is
// written.
void FileSystem::file_copy(std::string_view from, std::string_view to) const {
    const std::string source = paths_.to_native(from);
    const std::string target = paths_.to_native(to);

    // Opened with read sharing only, so no one can open the source for writing during the copy.
    HANDLE opened = CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        // A folder given as the source is reported as a path/file access error instead of the last
        // error's mapping.
        const DWORD attributes = attributes_of(source);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            throw RuntimeError(kPathFileAccess);
        win32::raise_last_error();
    }
    std::unique_ptr<void, HandleCloser> in(opened);

    // The move at the end would fail only after the whole copy was written.
    const DWORD existing = attributes_of(target);
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        throw RuntimeError(kPathFileAccess);

    std::optional<Win32ReplacingFile> out = Win32ReplacingFile::create(target);
    if (!out) win32::raise_last_error(true);
    copy_bytes(in.get(), *out);
    in.reset();  // a copy onto itself replaces the source, which an open handle would refuse
    if (DWORD code = out->replace(); code != 0) throw RuntimeError(win32::error_number_from_code(code, true));
}

// Deletes leftover partial files in the folder and ignores each failure; it never throws.
void FileSystem::remove_leftover_temporary_files(std::string_view folder) const noexcept {
    try {
        std::string native = paths_.to_native(folder);
        // The backslash lets both the pattern and each found name join onto the folder.
        if (!native.empty() && native.back() != '\\' && native.back() != '/') native += '\\';
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileExA((native + std::string(detail::kPartialPrefix) + "*").c_str(), FindExInfoBasic,
                                         &found, FindExSearchNameMatch, nullptr, 0);
        if (search == INVALID_HANDLE_VALUE) return;
        do {
            // One still being written is open without sharing: it stays.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && detail::is_partial_name(found.cFileName))
                DeleteFileA((native + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    } catch (const Error&) {
        // A folder that cannot be named holds nothing of ours to remove.
    }
}

}  // namespace rt

namespace rt {
namespace detail {
// Windows copies each file in its turn; nothing is prepared ahead.
class CopyPlan {};
}  // namespace detail

// The moved-from object is left with a null file system.
CopiesAhead::CopiesAhead(CopiesAhead&& other) noexcept
    : fs_(std::exchange(other.fs_, nullptr)), plan_(std::move(other.plan_)) {}

CopiesAhead::~CopiesAhead() = default;

// No copies are planned ahead on Windows, so an empty CopiesAhead is returned and the list is
// ignored.
CopiesAhead FileSystem::copies_ahead(std::vector<CopyPaths>) const { return CopiesAhead(); }

}  // namespace rt
