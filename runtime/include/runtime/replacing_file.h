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
    // Creates the file from a mkostemp pattern ending in "XXXXXX", beside the
    // target so that the rename stays on one file system. On failure errno
    // tells why.
    static std::optional<ReplacingFile> create(std::string pattern);
    // A file without a name in `folder` (where the file system offers one),
    // for a target that does not exist yet: it gets the target's name only
    // once complete, and a failure (or a crash) leaves no file behind. Its
    // mode is `mode` from the start. Empty when the file system cannot make
    // one; create() then serves.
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
