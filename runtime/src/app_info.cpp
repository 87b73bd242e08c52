#include "runtime/app_info.h"

#include <unistd.h>

#include "runtime/error.h"

namespace rt {
namespace {

std::string own_executable() {
    std::string buffer(4096, '\0');
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string folder_of(const std::string& file) {
    auto slash = file.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : file.substr(0, slash);
}

std::string working_folder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
}

}  // namespace

AppInfo AppInfo::from_process(std::string title, int argc, char** argv, const PathSpace& paths) {
    AppInfo info;
    info.title = std::move(title);
    info.folder_native = folder_of(own_executable());
    if (info.folder_native.empty()) info.folder_native = working_folder();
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
