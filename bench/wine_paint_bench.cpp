// The Windows programs under Wine, as a person waits for them: from the
// start of the program's process (`wine PROGRAM.exe`, Wine's own start
// included) to the first complete paint of its window, against an empty
// Win32 window of the same size started the same way (bench/win32). The
// finished look, the Damage watch and the pairs are the selector
// benchmark's (first_paint.h). The Wine server of the benchmark's prefix
// runs throughout, as it does on a desktop where Wine is in use.
//   wine_paint_bench [runs] [Windows build folder]
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench_support.h"
#include "first_paint.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWarmUp = 2;
constexpr double kGoal = 1.5;

struct WindowsProgram {
    const char* name;
    const char* file;  // in the Windows build folder
    // The updater starts its update run half a second after Load, which
    // under Wine is soon after its first paint; what that run shows is not
    // part of the first paint, so its look counts as finished after a
    // shorter calm.
    int settle_ms;
};

const WindowsProgram kPrograms[] = {
    {"selector", "selector/2020hwmwpselect.exe", 500},
    {"updater", "updater/2020-Hollowmere-Internet-Update.exe", 100},
    {"copier", "copier/2020hwmcopy.exe", 500},
};
constexpr const char* kEmptyWindow = "bench/win32/empty_window.exe";

// Last year's folder with some client files, so the copier shows its usual
// window rather than an empty list.
void make_last_years_folder(const fs::path& prefix) {
    const fs::path folder = prefix / "drive_c" / "2019 Hollowmere";
    fs::create_directories(folder);
    for (int i = 0; i < 20; ++i) std::ofstream(folder / ("client" + std::to_string(i) + ".hwm")) << "client " << i;
}

// The prefix is made (or reused) by the tests' own wrapper; its server is
// then kept running until the end.
bool prepare_prefix(const fs::path& prefix) {
    setenv("HWM_WINE_PREFIX", prefix.c_str(), 1);
    if (bench::run_child({HWM_WINE_RUN, "cmd", "/c", "exit"}).exit_code != 0) {
        std::fprintf(stderr, "could not make the Wine prefix %s\n", prefix.c_str());
        return false;
    }
    setenv("WINEPREFIX", prefix.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    bench::run_child({"wineserver", "-p"});
    make_last_years_folder(prefix);
    return true;
}

// One program against the empty window of its size; the ratio, or a
// negative number when it could not be measured.
double measure(bench::WindowWatch& watch, const WindowsProgram& program, const fs::path& build, int runs) {
    bench::PaintedProgram ours{program.name, {"wine", (build / program.file).string()}, "", program.settle_ms};
    if (!bench::learn_finished_look(watch, ours)) return -1;
    bench::PaintedProgram empty{"empty window",
                                {"wine", (build / kEmptyWindow).string(), std::to_string(ours.width),
                                 std::to_string(ours.height)}};
    if (!bench::learn_finished_look(watch, empty)) return -1;

    bench::PairedPaints pairs;
    if (!bench::time_pairs(watch, ours, empty, runs, kWarmUp, pairs)) return -1;
    std::printf("%s under Wine, %dx%d window\n", program.name, ours.width, ours.height);
    return bench::print_pairs(pairs, ours, empty, kGoal);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
        std::fprintf(stderr, "DISPLAY is not set: the programs need a display (e.g. run under xvfb-run)\n");
        return 2;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const fs::path build = fs::absolute(argc > 2 ? argv[2] : HWM_WINDOWS_BUILD);
    if (runs < 1) {
        std::fprintf(stderr, "usage: wine_paint_bench [runs] [Windows build folder]\n");
        return 2;
    }
    if (!fs::exists(build / kEmptyWindow)) {
        std::fprintf(stderr, "%s: not found; build the windows preset first\n", (build / kEmptyWindow).c_str());
        return 2;
    }
    bench::WindowWatch watch;
    if (!watch.connected()) return 2;
    const fs::path prefix = build / "wine" / "bench";
    if (!prepare_prefix(prefix)) return 1;

    int status = 0;
    std::vector<std::pair<std::string, double>> ratios;
    for (const WindowsProgram& program : kPrograms) {
        if (!fs::exists(build / program.file)) {
            std::printf("%s: not built for Windows here (%s), left out\n\n", program.name, program.file);
            continue;
        }
        const double ratio = measure(watch, program, build, runs);
        std::printf("\n");
        if (ratio < 0) status = 1;
        ratios.emplace_back(program.name, ratio);
    }
    bench::run_child({"wineserver", "-k"});

    std::printf("start to first complete paint under Wine, against an empty window of the same size (goal <= %.1f):\n",
                kGoal);
    for (const auto& [name, ratio] : ratios) {
        if (ratio < 0)
            std::printf("  %-9s not measured\n", name.c_str());
        else
            std::printf("  %-9s %.2f x  %s\n", name.c_str(), ratio, ratio <= kGoal ? "met" : "NOT met");
    }
    return status;
}
