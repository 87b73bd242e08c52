/*
 * Gathers the application facts on Windows: its title, and the folder of its executable both
 * natively and as a program path. When the executable's name cannot be had, the working folder is
 * used instead. The arguments after the program name are joined by single spaces.
 */
#include <windows.h>

#include "../native_errors.h"
#include "runtime/app_info.h"
#include "runtime/error.h"
#include "win32_errors.h"

namespace rt {
namespace {

// GetModuleFileNameA returns the buffer size when the name is cut short, so the buffer doubles
// from MAX_PATH until the length fits; 0 means failure and gives an empty name.
std::string own_executable() {
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);  // cut short: the name did not fit
    }
}

}  // namespace

AppInfo AppInfo::from_process(std::string title, int argc, char** argv, const PathSpace& paths) {
    AppInfo info;
    info.title = std::move(title);
    const std::string executable = own_executable();
    if (!executable.empty()) info.folder_native = win32::parent_folder(executable);
    if (info.folder_native.empty()) info.folder_native = detail::working_folder();
    try {
        info.folder = paths.to_windows(info.folder_native);
    } catch (const RuntimeError&) {
        info.folder = info.folder_native;  // a network path: shown as it is
    }
    // Arguments are joined with single spaces and no quoting, starting after argv[0].
    for (int i = 1; i < argc; ++i) {
        if (i > 1) info.command += ' ';
        info.command += argv[i];
    }
    return info;
}

}  // namespace rt
