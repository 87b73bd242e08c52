// The selector: (a) from its start, with its two scans over this machine's
// file types, to its window being mapped, against an FLTK program that only
// shows an empty window of the same title, alternating, in the same run;
// (b) one scan over a database of 5,000 registered types.
//   selector_bench [runs] [scans]
#include <signal.h>

#include <cstdio>

#include "bench_support.h"
#include "selector_scan.h"
#include "window_watch.h"

namespace {

constexpr const char* kTitle = "Hollowmere - Printing and Viewing - Select a word processor";
constexpr int kWarmUp = 2;
constexpr int kMapTimeoutMs = 20000;

// From the start of `program` to the map of its window, in ms; the program
// is then killed. Negative when no window came.
double start_to_window_ms(bench::WindowWatch& watch, const char* program) {
    watch.forget_earlier_events();
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = bench::Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    bench::Clock::time_point mapped;
    const bool shown = watch.wait_for_map(kMapTimeoutMs, mapped);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!shown) return -1;
    return std::chrono::duration<double, std::milli>(mapped - start).count();
}

int start_to_window(int runs) {
    bench::WindowWatch watch(kTitle);
    if (!watch.connected()) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    // The selector makes its settings folder in the profile folder.
    bench::TempFolder home("hwm-bench-home");
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("HWM_DRIVES");

    std::vector<double> ours, baseline, ratios;
    for (int i = 0; i < runs + kWarmUp; ++i) {
        const double a = start_to_window_ms(watch, SELECTOR);
        const double b = start_to_window_ms(watch, BASELINE_WINDOW);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "no window appeared (%s)\n", a < 0 ? "selector" : "baseline");
            return 1;
        }
        if (i < kWarmUp) continue;
        ours.push_back(a);
        baseline.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf("start to window shown, %d runs\n", runs);
    std::printf("  selector median: %.1f ms\n", bench::median(ours));
    std::printf("  empty window median: %.1f ms\n", bench::median(baseline));
    std::printf("  ratio: %.2f (median of pairs), %.2f (of medians); target <= 1.5\n", bench::median(ratios),
                bench::median(ours) / bench::median(baseline));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == selector_bench::kScanChildRole)
        return selector_bench::scan_child(argc > 2 ? std::atoi(argv[2]) : 1);
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
        std::fprintf(stderr, "DISPLAY is not set: the selector needs a display (e.g. run under xvfb-run)\n");
        return 2;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    const int scans = argc > 2 ? std::atoi(argv[2]) : 5;
    if (runs < 1 || scans < 1) {
        std::fprintf(stderr, "usage: selector_bench [runs] [scans]\n");
        return 2;
    }
    const int shown = start_to_window(runs);
    if (shown != 0) return shown;
    return selector_bench::scan_benchmark(scans);
}
