#pragma once
// File and folder operations in the Windows path space.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/path_space.h"

namespace rt {

class FileSystem {
public:
    explicit FileSystem(const PathSpace& paths) : paths_(paths) {}

    // Length in bytes; 53 when missing, 52 when the name is malformed.
    std::int64_t file_len(std::string_view path) const;
    // Copies `from` to `to`, replacing a file of that name. The bytes go to
    // a temporary file beside `to` that replaces it only when complete, so a
    // failure part-way leaves an earlier `to` intact. A read-only `to` fails
    // with 75, as do refused access and a folder; 53 source missing; 76
    // target folder missing; 61 disk full. Read-only means no write bit at
    // all and holds for the superuser too. The copy keeps the source's mode
    // bits; the temporary file (see ReplacingFile) is removed on failure
    // (where `to` does not exist yet, an unnamed file in its folder instead).
    void file_copy(std::string_view from, std::string_view to) const;
    // Removes the temporary files that replacements cut short (the process
    // killed part-way) left in `folder`, and nothing else. Never fails: what
    // cannot be removed stays.
    void remove_leftover_temporary_files(std::string_view folder) const noexcept;
    // Creates one folder; 75 when it exists, 76 when the parent is missing.
    void make_folder(std::string_view path) const;
    bool folder_exists(std::string_view path) const;
    bool file_exists(std::string_view path) const;
    // Names (no folder) of the plain files of `folder` matching `pattern`
    // ("*.hwm"; case-insensitive; * and ?), hidden ones (leading '.')
    // excluded, sorted as precedes_ignoring_case orders names (those that
    // differ only in case by their bytes). 76 when the folder is missing.
    // Symbolic links count as what they point to; an empty pattern is "*".
    std::vector<std::string> list_files(std::string_view folder, std::string_view pattern) const;
    // Names of the subfolders, hidden ones excluded, sorted as list_files sorts.
    std::vector<std::string> list_folders(std::string_view folder) const;

    const PathSpace& paths() const { return paths_; }

private:
    const PathSpace& paths_;
};

// Case-insensitive match of a name against a pattern with * and ?. As on
// Windows, a trailing "." or ".*" also matches a name without a dot, so
// "*.*" matches every name.
bool matches_pattern(std::string_view name, std::string_view pattern);

}  // namespace rt
