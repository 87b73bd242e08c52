#pragma once
// Start to first complete paint, as a person waits for a window: a program
// is started, its window found when it is mapped, and the first moment its
// pixels are its finished look is taken. The finished look is learned first
// from a run left to settle. Runs of a program and of its yardstick
// alternate; the figure is the median of the pairs' ratios.
#include <sys/types.h>

#include <string>
#include <vector>

#include "window_watch.h"

namespace bench {

struct PaintedProgram {
    std::string name;
    std::vector<std::string> argv;  // a bare name is searched on PATH
    // The window's title; empty: the first window its process maps.
    std::string title;
    // How long the window must stay unchanged for its look to count as finished.
    int settle_ms = 500;
    Look finished;  // learned by the first run
    int width = 0, height = 0;  // of the window, learned with its look
};

struct Shown {
    double map_ms = -1;    // start to map
    double paint_ms = -1;  // start to first complete paint
    int unfinished = 0;    // half-drawn looks shown on the way
};

struct PairedPaints {
    std::vector<double> our_maps, our_paints, yardstick_maps, yardstick_paints, ratios;
    int half_drawn = 0;  // runs of ours that showed a half-drawn window
};

constexpr int kPaintTimeoutMs = 20000;

// One start of the program; learns its finished look (and size) when it has
// none yet, else times its first complete paint. The program is then killed.
Shown run_to_first_paint(WindowWatch& watch, PaintedProgram& program);

// The first run, which learns the look; false, with a reason, without one.
bool learn_finished_look(WindowWatch& watch, PaintedProgram& program);

// `runs` timed pairs after `warm_up` untimed ones; false, with a reason,
// when a finished look did not appear.
bool time_pairs(WindowWatch& watch, PaintedProgram& ours, PaintedProgram& yardstick, int runs, int warm_up,
                PairedPaints& pairs);

// Prints the figures of both and the ratio; returns the ratio.
double print_pairs(const PairedPaints& pairs, const PaintedProgram& ours, const PaintedProgram& yardstick,
                   double goal);

}  // namespace bench
