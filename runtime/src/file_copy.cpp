// Copying a file through a temporary file beside the target, so that the
// target is replaced only by a complete copy; and clearing away the
// temporary files that replacements cut short left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "copy_bytes.h"
#include "copies_ahead.h"
#include "native_errors.h"
#include "path_open.h"
#include "runtime/error.h"
#include "runtime/file_system.h"
#include "runtime/replacing_file.h"

namespace rt {
namespace {

// The rename that puts a copy in place would replace what open() would
// refuse: a folder, a read-only file, one this user may not write.
void refuse_unreplaceable(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw RuntimeError(error_number_from_errno(errno));
    }
    if (S_ISDIR(st.st_mode) || detail::is_read_only(st) || access(target.c_str(), W_OK) != 0)
        throw RuntimeError(kPathFileAccess);
}

}  // namespace

void FileSystem::copy_in_turn(std::string_view from, std::string_view to) const {
    std::string source;
    detail::Descriptor in(detail::open_in_path_space(paths_, from, O_RDONLY | O_CLOEXEC, source));
    if (in.get() < 0) detail::raise_for_path(errno, source);
    struct stat source_stat {};
    if (fstat(in.get(), &source_stat) != 0) throw RuntimeError(error_number_from_errno(errno));
    if (S_ISDIR(source_stat.st_mode)) throw RuntimeError(kPathFileAccess);

    const PathSpace::Located target = paths_.locate(to);
    const mode_t mode = source_stat.st_mode & 07777;
    bool may_exist = target.exists;
    if (!may_exist) {
        // A new file is written without a name and named once complete: no
        // temporary name to create and rename, nothing left on failure.
        if (std::optional<ReplacingFile> out = ReplacingFile::create_unnamed(detail::parent_folder(target.path), mode)) {
            detail::copy_bytes(in.get(), out->fd(), source_stat.st_size);
            const int err = out->replace(target.path, mode);
            if (err == 0) return;
            if (err != EEXIST) detail::raise_for_write(err);
            // A file of that name appeared meanwhile: it is replaced as below.
            if (lseek(in.get(), 0, SEEK_SET) != 0) throw RuntimeError(error_number_from_errno(errno));
            may_exist = true;
        }
    }
    if (may_exist) refuse_unreplaceable(target.path);

    std::optional<ReplacingFile> out = ReplacingFile::beside(target.path);
    if (!out) detail::raise_for_write(errno);
    detail::copy_bytes(in.get(), out->fd(), source_stat.st_size);
    if (int err = out->replace(target.path, mode); err != 0) detail::raise_for_write(err);
}

void FileSystem::remove_leftover_temporary_files(std::string_view folder) const noexcept {
    try {
        ReplacingFile::remove_leftovers(paths_.to_native(folder));
    } catch (const Error&) {
        // A folder that cannot be named holds nothing of ours to remove.
    }
}

}  // namespace rt
