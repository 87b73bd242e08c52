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
#include <cstdio>

#include "bench_support.h"
#include "first_paint.h"
#include "selector_scan.h"

namespace {

constexpr const char* kTitle = "Hollowmere - Printing and Viewing - Select a word processor";
constexpr int kWarmUp = 2;
constexpr double kGoal = 1.5;

int start_to_complete_paint(int runs) {
    bench::WindowWatch watch;
    if (!watch.connected()) return 2;
    // The selector makes its settings folder in the profile folder.
    bench::TempFolder home("hwm-bench-home");
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("HWM_DRIVES");

    bench::PaintedProgram ours{"selector", {SELECTOR}, kTitle};
    bench::PaintedProgram empty{"empty window", {BASELINE_WINDOW}, kTitle};
    if (!bench::learn_finished_look(watch, ours) || !bench::learn_finished_look(watch, empty)) return 1;

    bench::PairedPaints pairs;
    if (!bench::time_pairs(watch, ours, empty, runs, kWarmUp, pairs)) return 1;
    bench::print_pairs(pairs, ours, empty, kGoal);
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
