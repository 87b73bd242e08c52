#pragma once
// File and folder operations in the Windows path space.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/path_space.h"

namespace rt {

namespace detail {
class CopyPlan;
}

class FileSystem;

// One copy of file_copy's, by its two paths as the caller will pass them.
struct CopyPaths {
    std::string from;
    std::string to;
};

// The copies a caller is about to make, told to the file system ahead
// (FileSystem::copies_ahead), for as long as this lives. Letting go of it
// discards every copy it prepared and did not put in place.
class CopiesAhead {
public:
    CopiesAhead() = default;
    CopiesAhead(CopiesAhead&& other) noexcept;
    CopiesAhead(const CopiesAhead&) = delete;
    CopiesAhead& operator=(const CopiesAhead&) = delete;
    CopiesAhead& operator=(CopiesAhead&&) = delete;
    ~CopiesAhead();

private:
    friend class FileSystem;
    const FileSystem* fs_ = nullptr;
    std::unique_ptr<detail::CopyPlan> plan_;
};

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
    // Tells the file system which file_copy calls come next, in order. It
    // may prepare them meanwhile (on Linux: new targets written unnamed on
    // worker threads), but each copy still happens in its call: named then,
    // from the source as it is then, and with its call's errors; a copy
    // never reached, or the calls going another way, leaves nothing
    // behind. One list at a time: a newer one replaces the last.
    [[nodiscard]] CopiesAhead copies_ahead(std::vector<CopyPaths> copies) const;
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
    friend class CopiesAhead;
    void copy_in_turn(std::string_view from, std::string_view to) const;

    const PathSpace& paths_;
    // The list of the living CopiesAhead, if any.
    mutable detail::CopyPlan* ahead_ = nullptr;
};

// Case-insensitive match of a name against a pattern with * and ?. As on
// Windows, a trailing "." or ".*" also matches a name without a dot, so
// "*.*" matches every name.
bool matches_pattern(std::string_view name, std::string_view pattern);

}  // namespace rt
