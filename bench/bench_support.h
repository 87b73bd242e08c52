#pragma once
// What the benchmarks share: medians, temporary folders, and child
// processes started, waited for and measured (wall time, peak memory).
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A fresh folder under the system's temporary folder, removed with
// everything in it when this goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// This process's environment with `overrides` ("NAME=value") put in place.
inline std::vector<std::string> environment_with(const std::vector<std::string>& overrides) {
    std::vector<std::string> result;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const std::string& o) {
            return o.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced) result.push_back(entry);
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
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
