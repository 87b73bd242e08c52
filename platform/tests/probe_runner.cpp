/*
 * Starts the probe program at HWM_PLATFORM_PROBE as a child process whose environment is exactly
 * the given map. Its standard output is collected through a pipe until end-of-file; the child is
 * then reaped, and the output is returned split into lines with the exit code.
 */
#include "probe_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>

namespace plat::test {
namespace {

// The pointers point into texts' own buffers, and a null pointer ends the array as posix_spawn
// expects; texts must stay alive and unresized while the pointers are used.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProbeOutput run_probe(const std::map<std::string, std::string>& environment,
                      const std::vector<std::string>& arguments) {
    std::vector<std::string> argv_texts{HWM_PLATFORM_PROBE};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_texts;
    for (const auto& [name, value] : environment) env_texts.push_back(name + "=" + value);
    auto argv = pointers_to(argv_texts);
    auto envp = pointers_to(env_texts);

    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and both original ends are
    // closed there so that only the redirected descriptor keeps the pipe open.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed here, or read would never see end-of-file
    // while the parent itself still holds a writer.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        throw std::runtime_error("cannot start the probe");
    }

    std::string printed;
    char chunk[4096];
    ssize_t got;
    // Reads until read returns 0 (end-of-file), retrying on EINTR and stopping on any other error.
    while ((got = read(pipe_ends[0], chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        printed.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    ProbeOutput output;
    // A child killed by a signal has no exit status, so it is reported as -1.
    output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) output.lines.push_back(line);
    return output;
}

}  // namespace plat::test
