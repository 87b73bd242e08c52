#pragma once
// Starting other programs, detached and never waited for.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/path_space.h"

namespace rt {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts a command line: the program name, then arguments split by the
    // C run-time rules. Throws RuntimeError 53 when the program cannot be
    // found, 5 when it cannot be started. Returns once the child has been
    // started (exec succeeded); never waits for it to end.
    virtual void shell(std::string_view command_line) = 0;
};

// The real starter. A bare program name is searched in the program's own
// folder, then the working folder, then PATH; a name with a folder is a
// Windows path. Arguments that are absolute Windows paths on a mapped drive
// ("c:\docs\a.rtf") reach the child as native paths, since the child is a
// native program; every other argument is passed unchanged.
// The child runs in a session of its own and outlives its starter. It is
// started directly (posix_spawn, the cheapest start there is) and never
// waited for; children seen to have ended are collected at the next start,
// and the rest by the system once the starter's process ends. A file that
// exists but cannot be run is 5; a bare name counts only when it is a
// runnable plain file.
class PosixProgramStarter : public ProgramStarter {
public:
    PosixProgramStarter(const PathSpace& paths, std::string own_folder_native);
    void shell(std::string_view command_line) override;

    // The native file that `shell` would start for a program name, or "".
    std::string resolve(std::string_view program) const;

private:
    void reap_ended_children() noexcept;
    const PathSpace& paths_;
    std::string own_folder_;
    std::vector<int> children_;  // started and not yet seen to end
};

// The platform's own starter: PosixProgramStarter on Linux; on Windows the
// platform's process start, which searches for a bare name itself.
std::unique_ptr<ProgramStarter> native_program_starter(const PathSpace& paths, std::string own_folder_native);

// For tests: records every command line, also those whose start then
// fails; fails for programs it is told to.
class RecordingProgramStarter : public ProgramStarter {
public:
    void shell(std::string_view command_line) override;
    std::vector<std::string> started;
    // Program names (first token, as given) whose start fails with 53.
    std::vector<std::string> missing;
};

}  // namespace rt
