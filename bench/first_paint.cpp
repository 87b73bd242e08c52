/*
 * Runs a program's window to its first complete paint and compares it with a yardstick.
 * run_to_first_paint underlies the rest: it starts the program and finds its window by title or by
 * process. It then either records the settled look and size, when program.finished is empty, or
 * times the moment that look appears. learn_finished_look must run first for each program, then
 * time_pairs alternates the two programs, and print_pairs reports the ratios.
 */
#include "first_paint.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

// Children are started with this process's environment as it stands.
extern char** environ;

namespace bench {

namespace {

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Returns -1 when the spawn fails.
pid_t start(std::vector<std::string> argv) {
    std::vector<char*> args = pointers_to(argv);
    pid_t pid;
    return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0 ? pid : -1;
}

// Reaping after SIGKILL keeps finished children from piling up over many runs.
void stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

Shown run_to_first_paint(WindowWatch& watch, PaintedProgram& program) {
    // Done before the start, so only this run's events are taken.
    watch.forget_earlier_events();
    Shown shown;
    const auto started = Clock::now();
    const pid_t pid = start(program.argv);
    if (pid < 0) return shown;
    Clock::time_point mapped, painted;
    const Window window = program.title.empty()
                              ? watch.wait_for_map_of_process(pid, kPaintTimeoutMs, mapped)
                              : watch.wait_for_map(program.title, kPaintTimeoutMs, mapped);
    if (window != None) {
        shown.map_ms = ms_between(started, mapped);
        // Learning run: the program is changed here, so its next call times instead, and paint_ms
        // stays -1.
        if (program.finished.empty()) {
            program.finished = watch.settled_look(window, program.settle_ms, kPaintTimeoutMs);
            watch.size(window, program.width, program.height);
        } else if (watch.wait_for_look(window, program.finished, kPaintTimeoutMs, painted, shown.unfinished)) {
            shown.paint_ms = ms_between(started, painted);
        }
    }
    // A started program is killed whether or not its window or look appeared.
    stop(pid);
    return shown;
}

bool learn_finished_look(WindowWatch& watch, PaintedProgram& program) {
    run_to_first_paint(watch, program);
    if (program.finished.empty()) {
        std::fprintf(stderr, "%s: no window appeared, or it never settled\n", program.name.c_str());
        return false;
    }
    return true;
}

bool time_pairs(WindowWatch& watch, PaintedProgram& ours, PaintedProgram& yardstick, int runs, int warm_up,
                PairedPaints& pairs) {
    // With runs 10 and warm_up 2, twelve pairs run and the first two are dropped. A missed look in
    // any pair, warm-up included, ends the whole timing.
    for (int i = 0; i < runs + warm_up; ++i) {
        const Shown a = run_to_first_paint(watch, ours);
        const Shown b = run_to_first_paint(watch, yardstick);
        if (a.paint_ms < 0 || b.paint_ms < 0) {
            std::fprintf(stderr, "%s: its finished look did not appear within %d ms\n",
                         (a.paint_ms < 0 ? ours : yardstick).name.c_str(), kPaintTimeoutMs);
            return false;
        }
        if (i < warm_up) continue;
        pairs.our_maps.push_back(a.map_ms);
        pairs.our_paints.push_back(a.paint_ms);
        pairs.yardstick_maps.push_back(b.map_ms);
        pairs.yardstick_paints.push_back(b.paint_ms);
        // Below 1 means ours painted sooner; the goal in print_pairs is an upper bound on its
        // median.
        pairs.ratios.push_back(a.paint_ms / b.paint_ms);
        // Counts runs, not looks, so a run with several half-drawn looks adds one.
        if (a.unfinished > 0) ++pairs.half_drawn;
    }
    return true;
}

double print_pairs(const PairedPaints& pairs, const PaintedProgram& ours, const PaintedProgram& yardstick,
                   double goal) {
    const double ratio = median(pairs.ratios);
    const auto line = [](const PaintedProgram& p, const std::vector<double>& paints, const std::vector<double>& maps) {
        std::printf("  %-14s %.1f ms (median; %.1f-%.1f), mapped at %.1f ms\n", (p.name + ":").c_str(),
                    median(paints), min_of(paints), max_of(paints), median(maps));
    };
    std::printf("start to first complete paint, %zu pairs, alternating\n", pairs.ratios.size());
    line(ours, pairs.our_paints, pairs.our_maps);
    std::printf("  %s runs that showed a half-drawn window on the way: %d\n", ours.name.c_str(), pairs.half_drawn);
    line(yardstick, pairs.yardstick_paints, pairs.yardstick_maps);
    std::printf("  ratio: %.2f (median of pairs; quartiles %.2f-%.2f); goal <= %.1f: %s\n", ratio,
                quantile(pairs.ratios, 0.25), quantile(pairs.ratios, 0.75), goal, ratio <= goal ? "met" : "NOT met");
    return ratio;
}

}  // namespace bench
