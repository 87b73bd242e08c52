#include "runtime/app_info.h"

#include "native_errors.h"
#include "runtime/error.h"

namespace rt {

AppInfo AppInfo::from_process(std::string title, int argc, char** argv, const PathSpace& paths) {
    AppInfo info;
    info.title = std::move(title);
    // When the program's own file cannot be named, the working folder
    // stands in, and "/" when that cannot be read either.
    const std::string executable = detail::own_executable();
    if (!executable.empty()) info.folder_native = detail::parent_folder(executable);
    if (info.folder_native.empty()) info.folder_native = detail::working_folder();
    if (info.folder_native.empty()) info.folder_native.assign(1, '/');  // (not = "/": a false -Wrestrict in GCC 12)
    try {
        info.folder = paths.to_windows(info.folder_native);
    } catch (const RuntimeError&) {
        info.folder = info.folder_native;  // outside every drive: shown as it is
    }
    for (int i = 1; i < argc; ++i) {
        if (i > 1) info.command += ' ';
        info.command += argv[i];
    }
    return info;
}

}  // namespace rt
