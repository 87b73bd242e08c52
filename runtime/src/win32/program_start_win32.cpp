// Program start by the platform's own rules: the command line handed over
// as it was built, a bare program name searched as the platform searches
// (the program's own folder, the working folder, the system folders, PATH).
#include <windows.h>

#include "runtime/error.h"
#include "runtime/program_start.h"

namespace rt {
namespace {

class Win32ProgramStarter : public ProgramStarter {
public:
    void shell(std::string_view command_line) override {
        std::string line(command_line);  // CreateProcessA may write into it
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            const DWORD code = GetLastError();
            const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
                                 code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY;
            throw RuntimeError(missing ? kFileNotFound : kInvalidCall);
        }
        // Never waited for: the child runs on its own.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

}  // namespace

std::unique_ptr<ProgramStarter> native_program_starter(const PathSpace&, std::string) {
    return std::make_unique<Win32ProgramStarter>();
}

}  // namespace rt
