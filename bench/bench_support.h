#pragma once
// What the benchmarks share: medians, temporary folders, test bytes, and child
// processes started, waited for and measured (wall time, peak memory).
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/base/environment.h"
#include "testsupport/base/temp_folder.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The value below which a share `q` (0 to 1) of the values lie.
inline double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

inline double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }
inline double min_of(const std::vector<double>& values) { return quantile(values, 0); }
inline double max_of(const std::vector<double>& values) { return quantile(values, 1); }

// A fresh folder under the system's temporary folder, removed with
// everything in it when this goes; path() is its root.
class TempFolder : public testbase::TempFolder {
public:
    using testbase::TempFolder::TempFolder;
    using testbase::TempFolder::path;
    std::filesystem::path path() const { return root(); }
};

using testbase::environment_with;

// `n` bytes from a fixed linear congruential sequence: the same for the
// same seed in every run.
inline std::vector<char> pseudo_random_bytes(std::size_t n, std::uint32_t seed) {
    std::vector<char> bytes(n);
    std::uint32_t state = seed;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

inline std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& t : texts) result.push_back(t.data());
    result.push_back(nullptr);
    return result;
}

// A child takes over its parent's peak memory figure when it starts (the
// kernel carries the old address space's peak across exec), so before
// starting a child whose peak is measured, this process gives back what it
// freed and resets its own peak to what it holds now.
inline void lower_own_peak() {
    malloc_trim(0);
    const int fd = open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        (void)!write(fd, "5", 1);
        close(fd);
    }
}

struct ChildRun {
    int exit_code = -1;     // -1 when it did not end normally
    double seconds = 0;     // from the start to its end
    double peak_rss_mb = 0;
};

// Starts `argv` (a bare name is searched on PATH), waits for it and
// measures it. `env_overrides` are "NAME=value" entries.
inline ChildRun run_child(std::vector<std::string> argv, const std::vector<std::string>& env_overrides = {}) {
    std::vector<std::string> env = environment_with(env_overrides);
    std::vector<char*> args = pointers_to(argv);
    std::vector<char*> envp = pointers_to(env);
    std::fflush(nullptr);  // so the child's lines come after ours
    lower_own_peak();
    ChildRun run;
    const auto start = Clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) {
        std::perror(args[0]);
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = seconds_since(start);
    run.peak_rss_mb = usage.ru_maxrss / 1024.0;
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

// Whether a program of that name can be run from PATH.
inline bool on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// This program's own file, to start it again in one of its child roles.
inline std::string own_executable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

}  // namespace bench
