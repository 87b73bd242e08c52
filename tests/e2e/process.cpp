/*
 * Starts programs with posix_spawn and keeps them from outliving the test. Process spawns a
 * long-lived program in a process group of its own, with a merged environment, polls waitpid for
 * its status and kills the whole group when it is destroyed. run_command spawns a short command
 * with standard output and error on pipes, drains both against a deadline and kills the command if
 * the deadline passes. Both go through spawn, with FileActions and Attributes owning the
 * posix_spawn structures while it runs.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace e2e {

namespace {

// Copies the test's own environment, leaving out each variable that overrides names, then appends
// the overrides, so an overridden name appears once and with its new value.
std::vector<std::string> merged_environment(const Environment& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // An entry without '=' is kept as it is.
        if (equals != std::string::npos && overrides.count(text.substr(0, equals)) != 0) continue;
        result.push_back(text);
    }
    for (const auto& [name, value] : overrides) result.push_back(name + "=" + value);
    return result;
}

// Pointers into each string's own buffer, ended by a null as argv and envp need, so words must
// outlive the result and must not be changed while it is in use.
std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> result;
    for (auto& word : words) result.push_back(word.data());
    result.push_back(nullptr);
    return result;
}

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class Attributes {
public:
    Attributes() {
        posix_spawnattr_init(&attr_);
        // A process group of its own, so kill() reaches what it started
        // without a session of its own.
        posix_spawnattr_setpgroup(&attr_, 0);
        // The empty mask keeps the child from inheriting signals the test has blocked; the flags
        // set below are what make both this mask and the process group take effect.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    }
    ~Attributes() { posix_spawnattr_destroy(&attr_); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    const posix_spawnattr_t* get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

pid_t spawn(const Launch& launch, FileActions& actions) {
    if (!launch.working_folder.empty())
        posix_spawn_file_actions_addchdir_np(actions.get(), launch.working_folder.c_str());
    // argv[0] is the program exactly as given.
    std::vector<std::string> argv_words{launch.program};
    argv_words.insert(argv_words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> env_words = merged_environment(launch.environment);
    auto argv = pointers(argv_words);
    auto envp = pointers(env_words);
    Attributes attributes;
    pid_t pid = -1;
    // A bare name (a tool such as xdotool) is looked up on PATH.
    const auto start = launch.program.find('/') == std::string::npos ? posix_spawnp : posix_spawn;
    const int err = start(&pid, launch.program.c_str(), actions.get(), attributes.get(), argv.data(), envp.data());
    // posix_spawn returns its error number instead of setting errno.
    if (err != 0) throw std::runtime_error("cannot start " + launch.program + ": " + std::strerror(err));
    return pid;
}

// Reads both pipes until they close or the deadline passes.
bool drain(int out_fd, int err_fd, std::string& out, std::string& err, Clock::time_point deadline) {
    // A pipe's slot is set to -1 once it reaches end of file or a read error, and poll ignores
    // negative descriptors; the loop ends once both are closed.
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
        // The poll timeout is worked out again on each pass from the one deadline, so many short
        // reads cannot stretch the total wait past it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        if (poll(fds, 2, static_cast<int>(left)) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

}  // namespace

// The only file action is the optional change of folder, so the child shares the test's standard
// streams.
Process::Process(const Launch& launch) {
    FileActions actions;
    pid_ = spawn(launch, actions);
}

Process::~Process() { kill(); }

// Polls every 20 ms with WNOHANG. Once collected, the status is kept and returned at once, because
// a child can be reaped only once.
std::optional<int> Process::wait_for_exit(std::chrono::milliseconds timeout) {
    if (status_) return status_;
    wait_until(
        [this] {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            // Gives the exit code after a normal end, and 128 plus the signal number otherwise, so
            // SIGKILL gives 137.
            if (done == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // When waitpid fails, -1 is recorded so that the wait stops instead of polling until
            // the timeout.
            if (done < 0) status_ = -1;
            return status_.has_value();
        },
        timeout, 20ms);
    return status_;
}

// A zero timeout makes exactly one check.
bool Process::running() { return !wait_for_exit(0ms).has_value(); }

void Process::kill() {
    // Once the status is known the child has been reaped, so its pid is no longer signalled.
    // Otherwise the group is killed first, then the process itself, and the blocking wait reaps it
    // so it leaves no zombie.
    if (pid_ <= 0 || status_) return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = 128 + SIGKILL;
}

CommandResult run_command(const std::vector<std::string>& command, std::chrono::milliseconds timeout) {
    int out_pipe[2], err_pipe[2];
    // O_CLOEXEC keeps these pipe ends out of the child, apart from the two that dup2 puts on its
    // stdout and stderr, and out of other programs the test starts.
    if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    FileActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), err_pipe[1], STDERR_FILENO);
    // Empty environment overrides and working folder, so the command inherits both from the test.
    Launch launch{command.front(), {command.begin() + 1, command.end()}, {}, {}};
    pid_t pid = -1;
    try {
        pid = spawn(launch, actions);
    } catch (...) {
        // If the spawn fails, all four ends are closed before the error goes on.
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        throw;
    }
    // The parent's write ends must be closed, or the read ends never see end of file and drain
    // always runs until the deadline.
    close(out_pipe[1]);
    close(err_pipe[1]);

    CommandResult result;
    const auto deadline = Clock::now() + timeout;
    const bool complete = drain(out_pipe[0], err_pipe[0], result.output, result.errors, deadline);
    close(out_pipe[0]);
    close(err_pipe[0]);
    // Only a timeout kills the command; the blocking waitpid below then reaps it in either case.
    if (!complete) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        result.timed_out = true;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A timed-out command keeps exit_code at -1.
    if (!result.timed_out) result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

void kill_process(pid_t pid) {
    // Signals only that process, not its process group.
    if (pid > 0) ::kill(pid, SIGKILL);
}

bool process_exists(pid_t pid) {
    // Signal 0 only checks that the process exists, and EPERM means it exists but cannot be
    // signalled by us.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM)) return false;
    // A program that ours started and that has ended may linger as a zombie
    // of whoever adopted it: that counts as ended.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The state letter comes two characters after the last ')', so a command name that holds ')'
    // or spaces does not shift it; for example, "12 (a) b) Z 1" reads Z. A line with no ')', or
    // one too short to hold the letter, counts as still running.
    const auto close_paren = line.rfind(')');
    return close_paren == std::string::npos || close_paren + 2 >= line.size() || line[close_paren + 2] != 'Z';
}

}  // namespace e2e
