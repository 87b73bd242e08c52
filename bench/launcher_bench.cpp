// Time from starting the launcher to the word processor's process having
// started, against a minimal C program doing the same, in the same run.
// Also checks that the launcher's path never connects to a display: DISPLAY
// names a socket of ours that must see no connection.
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::median;

// One start: from spawning `argv` until the stub writes to the pipe; none
// when it did not start.
std::optional<double> start_to_started_ms(std::vector<std::string> argv, int read_fd) {
    const std::vector<char*> args = bench::pointers_to(argv);
    const auto t0 = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::perror("spawn");
        return std::nullopt;
    }
    char byte;
    pollfd p{read_fd, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1 || read(read_fd, &byte, 1) != 1) {
        std::fprintf(stderr, "the word processor did not start: %s\n", argv[0].c_str());
        return std::nullopt;
    }
    const auto t1 = Clock::now();
    waitpid(pid, nullptr, 0);
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// A listening socket where X clients of display :n would connect.
int fake_display(int& number) {
    for (number = 90; number < 190; ++number) {
        int s = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        // Abstract name first (what Xlib tries first on Linux).
        std::snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1, "%s", name.c_str());
        const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (bind(s, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(s, 4) == 0) return s;
        close(s);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    const bench::TempFolder home_folder("hwm-bench");
    const fs::path home = home_folder.path();
    fs::create_directories(home / "2020HWMConfig");
    // c: is "/" by default, so the stub's Windows path is its native path with backslashes.
    std::string stub = STUB;
    std::replace(stub.begin(), stub.end(), '/', '\\');
    std::ofstream(home / "2020HWMConfig" / "hwmwpcheck.txt") << "c:" << stub << "\r\n";
    std::ofstream(home / "baseline.txt") << STUB << "\r\n";

    int fds[2];
    if (pipe(fds) != 0) return 1;
    setenv("HOME", home.c_str(), 1);
    setenv("HWM_BENCH_FD", std::to_string(fds[1]).c_str(), 1);
    unsetenv("HWM_DRIVES");
    int display_number = 0;
    const int display = fake_display(display_number);
    if (display >= 0) setenv("DISPLAY", (":" + std::to_string(display_number)).c_str(), 1);

    std::vector<double> ours, baseline;
    for (int i = 0; i < runs + 5; ++i) {
        const auto a = start_to_started_ms({LAUNCHER, "c:\\docs\\letter.rtf"}, fds[0]);
        if (!a) return 1;
        const auto b = start_to_started_ms({BASELINE, (home / "baseline.txt").string(), "/docs/letter.rtf"}, fds[0]);
        if (!b) return 1;
        if (i >= 5) {  // warm-up
            ours.push_back(*a);
            baseline.push_back(*b);
        }
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / baseline[i]);

    bool touched_display = false;
    if (display >= 0) {
        const int c = accept(display, nullptr, nullptr);
        touched_display = c >= 0;
    }
    std::printf("runs: %d\n", runs);
    std::printf("launcher median: %.3f ms\n", median(ours));
    std::printf("baseline median: %.3f ms\n", median(baseline));
    std::printf("ratio median:    %.2f (pairwise), %.2f (of medians)\n", median(ratios), median(ours) / median(baseline));
    std::printf("display connection: %s\n", display < 0 ? "not checked" : touched_display ? "YES" : "none");
    return touched_display ? 1 : 0;
}
