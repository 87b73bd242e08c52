// The Exec line of a desktop entry, which any user can write in their own
// applications folder, read for the program that opens a file type. The
// input is the entry from the Exec value on (later lines included). A
// program found is an absolute native path without a NUL that names a
// runnable file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "gio_shell.h"
#include "testsupport/base/environment.h"
#include "testsupport/base/temp_folder.h"

namespace {

using fuzzcheck::require;

// PATH is a folder of programs whose names need quoting or escaping.
struct ProgramFolder {
    testbase::TempFolder folder{"hwm-fuzz-exec"};
    testbase::ScopedEnvironment environment;
    ProgramFolder() {
        for (const char* name : {"hwm-editor", "hwm editor", "hwm\"editor", "hwm\\editor", "hwm$editor", "hwm'editor"})
            folder.write_program(std::string("bin/") + name);
        environment.set("PATH", folder.path("bin"));
    }
};

bool is_runnable_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ProgramFolder programs;
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Fuzz\nExec=" +
                              std::string(reinterpret_cast<const char*>(data), size);
    const auto program = plat::program_in_desktop_entry(entry);
    if (!program) return 0;
    require(!program->empty() && program->front() == '/', "a program that is not an absolute path");
    require(program->find('\0') == std::string::npos, "a program with a NUL");
    require(is_runnable_file(*program), "a program that is no runnable file");
    return 0;
}
