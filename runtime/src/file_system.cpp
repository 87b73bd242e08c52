#include "runtime/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <cctype>
#include <cerrno>
#include <memory>

#include "name_order.h"
#include "native_errors.h"
#include "runtime/error.h"

namespace rt {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

enum class EntryKind { File, Folder, Other };

// The kind as the folder read gives it; only where the file system leaves
// it open (and for symbolic links, which count as what they point to) is
// the entry asked for it. A dangling link is none of them.
EntryKind kind_of(DIR* dir, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG: return EntryKind::File;
        case DT_DIR: return EntryKind::Folder;
        case DT_LNK:
        case DT_UNKNOWN: break;
        default: return EntryKind::Other;
    }
    struct stat st {};
    if (fstatat(dirfd(dir), entry.d_name, &st, 0) != 0) return EntryKind::Other;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    return S_ISDIR(st.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

// Visible entries of a native folder of the kind wanted for which `keep`
// holds, sorted.
template <typename Keep>
std::vector<std::string> list_entries(const PathSpace& paths, std::string_view folder, EntryKind wanted, Keep keep) {
    std::string native = paths.to_native(folder);
    std::unique_ptr<DIR, DirCloser> dir(opendir(native.c_str()));
    if (!dir) throw RuntimeError(error_number_from_errno(errno, true));
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.') continue;
        // A backslash would read as a folder step in a Windows path, so such
        // a name cannot be addressed (and must not lead out of the folder).
        if (std::strchr(entry->d_name, '\\') != nullptr) continue;
        // The name is matched first: it costs no system call.
        if (keep(entry->d_name) && kind_of(dir.get(), *entry) == wanted) names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end(), detail::less_ignoring_case);
    return names;
}

}  // namespace

std::int64_t FileSystem::file_len(std::string_view path) const {
    std::string native = paths_.to_native(path);
    struct stat st {};
    if (stat(native.c_str(), &st) != 0) throw RuntimeError(kFileNotFound);
    return S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
}

void FileSystem::make_folder(std::string_view path) const {
    std::string native = paths_.to_native(path);
    if (mkdir(native.c_str(), 0777) != 0) throw RuntimeError(error_number_from_errno(errno, true));
}

bool FileSystem::folder_exists(std::string_view path) const {
    try {
        struct stat st {};
        return stat(paths_.to_native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    } catch (const RuntimeError&) {
        return false;
    }
}

bool FileSystem::file_exists(std::string_view path) const {
    try {
        struct stat st {};
        return stat(paths_.to_native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    } catch (const RuntimeError&) {
        return false;
    }
}

std::vector<std::string> FileSystem::list_files(std::string_view folder, std::string_view pattern) const {
    std::string_view effective = pattern.empty() ? std::string_view("*") : pattern;
    return list_entries(paths_, folder, EntryKind::File,
                        [&](const char* name) { return matches_pattern(name, effective); });
}

std::vector<std::string> FileSystem::list_folders(std::string_view folder) const {
    return list_entries(paths_, folder, EntryKind::Folder, [](const char*) { return true; });
}

}  // namespace rt
