#pragma once
// A temporary file beside a target that replaces the target only once it is
// complete: written, closed without error and renamed over it. Until then
// the target stays as it was, and the temporary file is removed.
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

namespace rt {

class ReplacingFile {
public:
    // Creates the temporary file in the target's folder, so that the rename
    // stays on one file system. Its name is fixed apart from six random
    // characters (".hwm-partial-XXXXXX"), short enough to fit wherever the
    // target's own name fits and plain to recognise when left behind. On
    // failure errno tells why.
    static std::optional<ReplacingFile> beside(const std::string& native_target);

    // Removes the temporary files of `native_folder` that a process ended
    // part-way (killed, say) left behind: names of the pattern above that no
    // live ReplacingFile holds, since each holds a lock on its file while it
    // is written. Everything else stays; errors leave a file where it is.
    static void remove_leftovers(const std::string& native_folder) noexcept;

    // A file without a name in `folder` (where the file system offers one),
    // for a target that does not exist yet: it gets the target's name only
    // once complete, and a failure (or a crash) leaves no file behind. Its
    // mode is `mode` from the start. Empty when the file system cannot make
    // one; beside() then serves.
    static std::optional<ReplacingFile> create_unnamed(const std::string& folder, mode_t mode);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    // Closes the file if still open and removes it unless it replaced the target.
    ~ReplacingFile();

    int fd() const { return fd_; }

    // Sets the mode, closes (a late write error such as a full disk or a
    // quota shows up here) and renames over the target: 0, or the errno of
    // the step that failed. An unnamed file is given the target's name
    // instead, which fails with EEXIST where a file of that name appeared
    // meanwhile; the file is then discarded and the target left as it is.
    int replace(const std::string& native_target, mode_t mode);

private:
    ReplacingFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int name_unnamed(const std::string& native_target);

    int fd_;
    std::string path_;  // empty for an unnamed file
    bool replaced_ = false;
    mode_t unnamed_mode_ = 0;
};

}  // namespace rt
