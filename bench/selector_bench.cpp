// The selector, as a person waits for it:
// (a) from the start of its process (with its two scans over this machine's
//     file types) to its window's first complete paint: the first moment the
//     window's pixels are those of its finished look, every control drawn.
//     Against the same span of an FLTK program that only shows an empty
//     window of the same title and size. Each program's finished look is
//     first read from a run left to settle; a timed run then watches every
//     change of the window's pixels (from the window's creation on) and
//     compares them with that look. Pairs alternate; the figure is the
//     median of the pairs' ratios. The map of the window is printed too: the
//     time between map and complete paint is what shows as a blank window.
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
constexpr int kTimeoutMs = 20000;
constexpr int kSettleMs = 500;
constexpr double kGoal = 1.5;

struct Program {
    const char* name;
    const char* path;
    bench::Look finished;
};

struct Shown {
    double map_ms = -1;    // start to map
    double paint_ms = -1;  // start to first complete paint
    int unfinished = 0;    // half-drawn looks shown on the way
};

double ms_between(bench::Clock::time_point from, bench::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

pid_t start(const char* program) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid;
    return posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

void stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// One start of the program; learns its finished look when it has none yet,
// else times its first complete paint. The program is then killed.
Shown run(bench::WindowWatch& watch, Program& program) {
    watch.forget_earlier_events();
    Shown shown;
    const auto started = bench::Clock::now();
    const pid_t pid = start(program.path);
    if (pid < 0) return shown;
    bench::Clock::time_point mapped, painted;
    const Window window = watch.wait_for_map(kTitle, kTimeoutMs, mapped);
    if (window != None) {
        shown.map_ms = ms_between(started, mapped);
        if (program.finished.empty()) {
            program.finished = watch.settled_look(window, kSettleMs, kTimeoutMs);
        } else if (watch.wait_for_look(window, program.finished, kTimeoutMs, painted, shown.unfinished)) {
            shown.paint_ms = ms_between(started, painted);
        }
    }
    stop(pid);
    return shown;
}

bool learn_look(bench::WindowWatch& watch, Program& program) {
    run(watch, program);
    if (program.finished.empty()) {
        std::fprintf(stderr, "%s: no window appeared, or it never settled\n", program.name);
        return false;
    }
    return true;
}

int start_to_complete_paint(int runs) {
    bench::WindowWatch watch;
    if (!watch.connected()) return 2;
    // The selector makes its settings folder in the profile folder.
    bench::TempFolder home("hwm-bench-home");
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("HWM_DRIVES");

    Program ours{"selector", SELECTOR, {}};
    Program empty{"empty window", BASELINE_WINDOW, {}};
    if (!learn_look(watch, ours) || !learn_look(watch, empty)) return 1;

    std::vector<double> our_maps, our_paints, empty_maps, empty_paints, ratios;
    int half_drawn = 0;
    for (int i = 0; i < runs + kWarmUp; ++i) {
        const Shown a = run(watch, ours);
        const Shown b = run(watch, empty);
        if (a.paint_ms < 0 || b.paint_ms < 0) {
            std::fprintf(stderr, "%s: its finished look did not appear within %d ms\n",
                         a.paint_ms < 0 ? ours.name : empty.name, kTimeoutMs);
            return 1;
        }
        if (i < kWarmUp) continue;
        our_maps.push_back(a.map_ms);
        our_paints.push_back(a.paint_ms);
        empty_maps.push_back(b.map_ms);
        empty_paints.push_back(b.paint_ms);
        ratios.push_back(a.paint_ms / b.paint_ms);
        if (a.unfinished > 0) ++half_drawn;
    }
    const double ratio = bench::median(ratios);
    std::printf("start to first complete paint, %d pairs, alternating\n", runs);
    std::printf("  selector:     %.1f ms (median; %.1f-%.1f), mapped at %.1f ms\n", bench::median(our_paints),
                bench::min_of(our_paints), bench::max_of(our_paints), bench::median(our_maps));
    std::printf("  selector runs that showed a half-drawn window on the way: %d\n", half_drawn);
    std::printf("  empty window: %.1f ms (median; %.1f-%.1f), mapped at %.1f ms\n", bench::median(empty_paints),
                bench::min_of(empty_paints), bench::max_of(empty_paints), bench::median(empty_maps));
    std::printf("  ratio: %.2f (median of pairs; quartiles %.2f-%.2f); goal <= %.1f: %s\n", ratio,
                bench::quantile(ratios, 0.25), bench::quantile(ratios, 0.75), kGoal,
                ratio <= kGoal ? "met" : "NOT met");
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
    const int shown = start_to_complete_paint(runs);
    if (shown != 0) return shown;
    return selector_bench::scan_benchmark(scans);
}
