#include "native_errors.h"

#include <sys/stat.h>

#include <cerrno>

#include "runtime/error.h"

namespace rt::detail {

std::string parent_folder(const std::string& native_path) {
    auto slash = native_path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return native_path.substr(0, slash);
}

int error_number_for_path(int err, const std::string& native_path) {
    if (err == ENOENT) {
        struct stat st {};
        std::string parent = parent_folder(native_path);
        if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
        return kFileNotFound;
    }
    return error_number_from_errno(err);
}

bool is_read_only_file(const std::string& native_path) {
    struct stat st {};
    if (stat(native_path.c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void raise_for_path(int err, const std::string& native_path) {
    throw RuntimeError(error_number_for_path(err, native_path));
}

}  // namespace rt::detail
