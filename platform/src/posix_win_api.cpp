/*
 * Key enumeration and file type names of PosixWinApi, both built from shared-mime-info data on
 * first use and kept in Impl for later calls.
 */
#include "platform/posix_win_api.h"

#include "gio_shell.h"
#include "mime_globs.h"
#include "posix_win_api_impl.h"
#include "windows_names.h"

namespace plat {

PosixWinApi::PosixWinApi(const rt::PathSpace& paths, Downloader* downloader)
    : PosixProfileApi(paths), impl_(std::make_unique<Impl>(downloader)) {}
PosixWinApi::~PosixWinApi() = default;

LONG PosixWinApi::RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD*,
                                char* class_name, DWORD* class_size, FILETIME* last_write) {
    // The arguments are checked first, so a bad key or buffer fails before any globs2 file is
    // read.
    const LONG bad_arguments = check_enum_arguments(key, name, name_size);
    if (bad_arguments != ERROR_SUCCESS) return bad_arguments;
    // The key list is read only once, so every index of an enumeration is served from the same
    // list.
    if (!impl_->extension_keys) impl_->extension_keys = registered_extension_keys(mime_data_folders());
    const auto& keys = *impl_->extension_keys;
    return enumerate_key(keys, index, name, name_size, class_name, class_size, last_write);
}

std::uintptr_t PosixWinApi::SHGetFileInfoA(const char* path, DWORD, SHFILEINFOA* psfi, DWORD,
                                           DWORD flags) {
    // Only the type name is asked for, and only by name; callers pass the
    // record's size of their platform, so `cb` is not checked against ours.
    if (psfi == nullptr || (flags & SHGFI_TYPENAME) == 0) return 0;
    const std::string ext = extension_of(text_of(path));
    if (ext.empty()) return 0;
    // The made-up name "x." plus the extension lets the type be guessed from the extension alone,
    // without the file itself.
    const auto type = content_type_for_name("x." + ext);
    if (!type) return 0;
    // The description table is built on the first type-name request, from the data folders and
    // language names current at that time.
    if (!impl_->type_names) impl_->type_names.emplace(mime_data_folders(), language_names());
    const auto& description = impl_->type_names->of(*type);
    if (!description) return 0;
    return answer_type_name(*description, psfi);
}

}  // namespace plat
