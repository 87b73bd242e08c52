// Prints what PosixWinApi answers, so tests can ask it in a fresh process
// (GIO keeps its type and program tables for the life of a process).
//   keys <buffer size>      every key: "<index> <result> <name>", then "end <result>"
//   type <path>             "<result> <type name>"
//   find <file> [<folder>]  "<result> <program>"
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/posix_win_api.h"
#include "runtime/path_space.h"

namespace {

void print_keys(plat::WinApi& api, plat::DWORD buffer_size) {
    std::string name(buffer_size + 1, '\0');
    for (plat::DWORD index = 0;; ++index) {
        plat::DWORD size = buffer_size;
        char class_name[260];
        plat::DWORD class_size = sizeof class_name;
        plat::FILETIME written{1, 1};
        const plat::LONG result = api.RegEnumKeyExA(plat::HKEY_CLASSES_ROOT, index, name.data(), &size,
                                                    nullptr, class_name, &class_size, &written);
        if (result != plat::ERROR_SUCCESS) {
            std::printf("end %d\n", static_cast<int>(result));
            return;
        }
        std::printf("%u %d %s\n", static_cast<unsigned>(index), static_cast<int>(result), name.c_str());
    }
}

void print_type(plat::WinApi& api, const char* path) {
    plat::SHFILEINFOA info{};
    const auto result = api.SHGetFileInfoA(path, 0, &info, sizeof info,
                                           plat::SHGFI_TYPENAME | plat::SHGFI_USEFILEATTRIBUTES);
    std::printf("%d %s\n", result != 0 ? 1 : 0, info.szTypeName);
}

void print_program(plat::WinApi& api, const char* file, const char* folder) {
    char result[260];
    const auto code = api.FindExecutableA(file, folder, result);
    std::printf("%d %s\n", static_cast<int>(code), code > 32 ? result : "");
}

}  // namespace

int main(int argc, char** argv) {
    const rt::PathSpace paths = rt::PathSpace::from_environment();
    plat::PosixWinApi api(paths);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "keys" && argc == 3) {
        print_keys(api, static_cast<plat::DWORD>(std::strtoul(argv[2], nullptr, 10)));
    } else if (command == "type" && argc == 3) {
        print_type(api, argv[2]);
    } else if (command == "find" && (argc == 3 || argc == 4)) {
        print_program(api, argv[2], argc == 4 ? argv[3] : "");
    } else {
        std::fprintf(stderr, "usage: platform_probe keys N | type PATH | find FILE [FOLDER]\n");
        return 2;
    }
    return 0;
}
