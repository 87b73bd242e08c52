/*
 * Starts other programs on POSIX systems from a Windows-style command line. shell splits off the
 * program name and resolve finds it: a name with a folder part goes through the path map, and any
 * other name is looked for in the program's own folder, then the working folder, then each PATH
 * entry. Arguments that are absolute paths on a mapped drive become native paths. The child is
 * spawned in its own session with default signal handling and nothing blocked, and its pid is kept
 * in children_ so that later calls can reap ended children without waiting.
 */
#include "runtime/program_start.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "native_errors.h"
#include "runtime/command_line.h"
#include "runtime/error.h"

extern char** environ;

namespace rt {
namespace {

// Runnable means a regular file that stat finds and that this process may execute, so a folder
// with its execute bit set is refused.
bool is_runnable_file(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string in_folder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

// A slash or backslash anywhere, or a leading letter and colon such as "d:prog", counts as a
// folder part, and such a name skips the folder search.
bool has_folder_part(std::string_view program) {
    return program.find_first_of("\\/") != std::string_view::npos ||
           (program.size() >= 2 && program[1] == ':' && std::isalpha(static_cast<unsigned char>(program[0])));
}

// An absolute Windows path on a mapped drive ("c:\docs\a.rtf").
bool is_mapped_windows_path(const PathSpace& paths, std::string_view arg) {
    if (arg.size() < 3 || arg[1] != ':' || arg[2] != '\\' || !std::isalpha(static_cast<unsigned char>(arg[0])))
        return false;
    auto drives = paths.drives();
    // The letter is lowered before the lookup, so "C:\docs" matches drive c; a letter with no
    // mapping leaves the argument as written.
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[0])));
    return std::find(drives.begin(), drives.end(), letter) != drives.end();
}

// Owns one posix_spawnattr_t for a single spawn; copying is deleted so that destroy runs once for
// the init.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attr_);
        // Its own session: the child outlives us and our terminal's signals.
        // Signals we ignore or block are not the child's business.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &all);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

}  // namespace

PosixProgramStarter::PosixProgramStarter(const PathSpace& paths, std::string own_folder_native)
    : paths_(paths), own_folder_(std::move(own_folder_native)) {}

// Returns an empty string when nothing is found. A name with a folder part only has to exist, not
// be executable; posix_spawn then reports a file that is not a program.
std::string PosixProgramStarter::resolve(std::string_view program) const {
    if (program.empty()) return {};
    if (has_folder_part(program)) {
        // to_native throws RuntimeError for a name the map cannot convert, and that counts as not
        // found here.
        try {
            std::string native = paths_.to_native(program);
            struct stat st {};
            return stat(native.c_str(), &st) == 0 ? native : std::string();
        } catch (const RuntimeError&) {
            return {};
        }
    }
    // The program's own folder is searched before the working folder and PATH, so a copy there
    // wins.
    if (!own_folder_.empty()) {
        std::string candidate = in_folder(own_folder_, program);
        if (is_runnable_file(candidate)) return candidate;
    }
    const std::string cwd = detail::working_folder();
    // An unreadable working folder: the relative name still reaches it.
    std::string candidate = in_folder(cwd.empty() ? std::string(".") : cwd, program);
    if (is_runnable_file(candidate)) return candidate;
    const char* search = std::getenv("PATH");
    std::string_view entries = search != nullptr ? search : "";
    // PATH entries are tried in order, split at ':'; an empty entry, as in "/bin::/usr/bin",
    // stands for the working folder.
    while (!entries.empty()) {
        auto end = entries.find(':');
        std::string_view entry = entries.substr(0, end);
        entries = end == std::string_view::npos ? std::string_view() : entries.substr(end + 1);
        candidate = in_folder(entry.empty() ? cwd : std::string(entry), program);
        if (is_runnable_file(candidate)) return candidate;
    }
    return {};
}

void PosixProgramStarter::shell(std::string_view command_line) {
    // Reaping first keeps children_ from growing over repeated calls.
    reap_ended_children();

    std::string_view rest;
    std::string name = split_program_name(command_line, &rest);
    std::string program = resolve(name);
    // An unresolved name is reported as file not found before anything is spawned.
    if (program.empty()) throw RuntimeError(kFileNotFound);

    // argv[0] is the resolved path, not the name as typed.
    std::vector<std::string> words{program};
    for (auto& arg : split_arguments(rest))
        words.push_back(is_mapped_windows_path(paths_, arg) ? paths_.to_native(arg) : std::move(arg));
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // These pointers point into words, which is not changed again and outlives posix_spawn.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t child = 0;
    // posix_spawn reports a failed exec itself, so a file that is not a
    // program is an error here, not a silent child exit.
    int err = posix_spawn(&child, program.c_str(), nullptr, attributes.get(), argv.data(), environ);
    // ENOENT maps to file not found; any other spawn error maps to invalid call.
    if (err == ENOENT) throw RuntimeError(kFileNotFound);
    if (err != 0) throw RuntimeError(kInvalidCall);
    // Only a child that was actually spawned is recorded for reaping.
    children_.push_back(child);
}

// waitpid returns the pid for an ended child and -1 on an error such as ECHILD; both are nonzero
// and drop the pid, and 0 means it still runs.
void PosixProgramStarter::reap_ended_children() noexcept {
    // Never waits: only collects children that have already ended, so they
    // do not linger as zombies while this program runs on.
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The factory that hands out this platform's starter, which here is the POSIX one.
std::unique_ptr<ProgramStarter> native_program_starter(const PathSpace& paths, std::string own_folder_native) {
    return std::make_unique<PosixProgramStarter>(paths, std::move(own_folder_native));
}

}  // namespace rt
