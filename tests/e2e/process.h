#pragma once
// Programs started by a test: with an environment of the test's choosing,
// waited for with a time limit, and killed at the end whatever happened.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Asks `done` every `poll` until it holds or `timeout` has passed; whether
// it held.
template <class Predicate>
bool wait_until(Predicate done, std::chrono::milliseconds timeout, std::chrono::milliseconds poll = 50ms) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll);
    }
}

// Variables set on top of the test's own environment.
using Environment = std::map<std::string, std::string>;

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
    Environment environment;
    std::string working_folder;  // the test's own when empty
};

class Process {
public:
    explicit Process(const Launch& launch);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status once it has ended within `timeout`.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
    bool running();
    // Ends it (and what it started in its process group) and collects it.
    void kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;  // once collected
};

struct CommandResult {
    bool timed_out = false;
    int exit_code = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs a short command to its end, or kills it at `timeout`.
CommandResult run_command(const std::vector<std::string>& command, std::chrono::milliseconds timeout = 10s);

// Ends a process we did not start ourselves (one that ours started).
void kill_process(pid_t pid);
bool process_exists(pid_t pid);

}  // namespace e2e
