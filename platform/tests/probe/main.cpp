// Prints what PosixWinApi answers, so tests can ask it in a fresh process
// (GIO keeps its type and program tables for the life of a process).
//   keys <buffer size>      every key: "<index> <result> <name>", then "end <result>"
//   type <path>             "<result> <type name>"
//   find <file> [<folder>]  "<result> <program>"
//   names-vs-gio            for every key whose type name differs from GIO's
//                           description: "differs <key> <ours> | <GIO's>";
//                           then "checked <keys> keys, <n> from type files"
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gio_shell.h"
#include "mime_comment.h"
#include "mime_globs.h"
#include "mime_type_files.h"
#include "platform/posix_win_api.h"
#include "runtime/path_space.h"
#include "type_names.h"
#include "windows_names.h"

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

std::string shown(const std::optional<std::string>& name) { return name ? "\"" + *name + "\"" : "(none)"; }

// GIO's description of the type GIO guesses for `file_name`.
std::optional<std::string> gio_name_for(const std::string& file_name) {
    const auto type = plat::content_type_for_name(file_name);
    return type ? plat::gio_type_description(*type) : std::nullopt;
}

// The whole description of each key's type, and what SHGetFileInfoA hands
// out for the key (the type of its last extension, cut to the record's 79
// characters), must both be GIO's.
void compare_names_with_gio(plat::WinApi& api) {
    const auto folders = plat::mime_data_folders();
    const auto languages = plat::language_names();
    plat::TypeNames ours(folders, languages);
    plat::MimeTypeFiles files(folders);
    int keys = 0;
    int from_files = 0;
    for (plat::DWORD index = 0;; ++index) {
        char key[260];
        plat::DWORD size = sizeof key;
        if (api.RegEnumKeyExA(plat::HKEY_CLASSES_ROOT, index, key, &size, nullptr, nullptr, nullptr, nullptr) !=
            plat::ERROR_SUCCESS)
            break;
        ++keys;
        if (const auto type = plat::content_type_for_name(std::string("x") + key)) {
            if (const auto xml = files.read(*type); xml && plat::comment_in_type_file(*xml, languages)) ++from_files;
            const auto& name = ours.of(*type);
            const auto gio = plat::gio_type_description(*type);
            if (name != gio) std::printf("differs %s %s | %s\n", key, shown(name).c_str(), shown(gio).c_str());
        }
        plat::SHFILEINFOA info{};
        const bool known = api.SHGetFileInfoA(key, 0, &info, sizeof info,
                                              plat::SHGFI_TYPENAME | plat::SHGFI_USEFILEATTRIBUTES) != 0;
        const auto gio = gio_name_for("x." + plat::extension_of(key));
        const std::string gio_cut = gio ? gio->substr(0, sizeof info.szTypeName - 1) : "";
        if (known != gio.has_value() || info.szTypeName != gio_cut) {
            std::printf("differs %s \"%s\" | %s (type name)\n", key, info.szTypeName, shown(gio).c_str());
        }
    }
    std::printf("checked %d keys, %d from type files\n", keys, from_files);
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
    } else if (command == "names-vs-gio" && argc == 2) {
        compare_names_with_gio(api);
    } else {
        std::fprintf(stderr, "usage: platform_probe keys N | type PATH | find FILE [FOLDER] | names-vs-gio\n");
        return 2;
    }
    return 0;
}
