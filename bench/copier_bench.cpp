// The copier against cp, whole process against whole process, for two sets
// of client files: 1 GB in 2,000 files, and 2,000 files of 50 KB.
// - The copier's figure is the installed program from its start to its end:
//   its window shown with both lists (last year's folder listed), a click on
//   COPY given through the display as a person gives it the moment the
//   window is mapped, the copy, the "Success" box answered with Enter the
//   moment it is mapped, and Esc, which ends the program. Only the bench's
//   reactions are instant; everything the program does is in the figure.
// - cp's figure is one `cp SOURCE/*.hwm TARGET/` through sh (which expands
//   the pattern, as the copier lists the folder), from its start to its end.
// Each run copies into a fresh folder (the copier's own folder, where its
// program file lies, as it copies there), after the earlier runs' writes
// reached the disk; the source files are in the page cache. Runs alternate;
// the figure is the median of the pairs' ratios of throughput.
//   copier_bench [runs] [GB|KB]   (the second: that set alone)
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "window_watch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;
constexpr std::size_t kChunk = 4 << 20;
constexpr double kGoal = 0.95;
constexpr int kWindowTimeoutMs = 20000;
constexpr int kCopyTimeoutMs = 300000;
// Last year's folder as the copier looks for it, under drive c:.
constexpr const char* kSourceFolder = "2019 Hollowmere";
constexpr const char* kWindowTitle = "Copy Client Files - 2020 Hollowmere";
constexpr const char* kSuccessTitle = "Success";
constexpr const char* kProgramName = "2020hwmcopy";
// The middle of the COPY button, in pixels of the window's client area.
constexpr int kCopyX = 277;
constexpr int kCopyY = 252;

struct FileSet {
    const char* name;
    std::vector<std::int64_t> sizes;
};

// Sizes from about 0.5 KB to about 1 MB, the same every time, adding up to
// exactly `total`.
std::vector<std::int64_t> mixed_sizes(std::int64_t total) {
    std::vector<std::int64_t> weights(kFiles);
    std::uint32_t state = 2020;
    std::int64_t sum = 0;
    for (auto& w : weights) {
        state = state * 1103515245u + 12345u;
        w = 1 + (state >> 16) % 2000;
        sum += w;
    }
    std::vector<std::int64_t> sizes(kFiles);
    std::int64_t given = 0;
    for (int i = 0; i < kFiles; ++i) {
        sizes[i] = i + 1 < kFiles ? total * weights[i] / sum : total - given;
        given += sizes[i];
    }
    return sizes;
}

std::int64_t total_of(const FileSet& set) {
    std::int64_t total = 0;
    for (auto size : set.sizes) total += size;
    return total;
}

std::string client_file_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "client%04d.hwm", i);
    return name;
}

void write_client_files(const fs::path& folder, const FileSet& set) {
    fs::create_directories(folder);
    const std::vector<char> chunk = bench::pseudo_random_bytes(kChunk, 7);
    for (int i = 0; i < kFiles; ++i) {
        std::ofstream out(folder / client_file_name(i), std::ios::binary);
        const std::size_t offset = static_cast<std::size_t>(i) * 4099 % (kChunk / 2);  // files differ
        for (std::int64_t left = set.sizes[i]; left > 0;) {
            const auto n = std::min<std::int64_t>(left, static_cast<std::int64_t>(kChunk - offset));
            out.write(chunk.data() + offset, static_cast<std::streamsize>(n));
            left -= n;
        }
    }
}

// Every client file arrived with its size.
bool copied_whole(const fs::path& folder, const FileSet& set) {
    for (int i = 0; i < kFiles; ++i) {
        std::error_code ec;
        if (fs::file_size(folder / client_file_name(i), ec) != static_cast<std::uintmax_t>(set.sizes[i]) || ec)
            return false;
    }
    return true;
}

struct CopierRun {
    bench::ChildRun whole;
    double to_window = 0;  // start to the window's map
    double copy = 0;       // the click to the box's map
    double end = 0;        // the box's map to the end of the process
};

// The copier from `folder` (its program folder, the target), c: at `root`.
CopierRun run_copier(bench::WindowWatch& watch, const fs::path& root, const fs::path& folder) {
    const fs::path program = folder / kProgramName;
    std::error_code linked;
    fs::create_hard_link(COPIER, program, linked);
    if (linked) fs::copy_file(COPIER, program);
    std::vector<std::string> argv{program.string()};
    std::vector<std::string> env = bench::environment_with({"HWM_DRIVES=c=" + root.string()});
    std::vector<char*> args = bench::pointers_to(argv);
    std::vector<char*> envp = bench::pointers_to(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    CopierRun run;
    watch.forget_earlier_events();
    bench::lower_own_peak();
    const auto started = bench::Clock::now();
    pid_t pid;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    bench::Clock::time_point mapped, boxed;
    bool answered = false;
    if (const Window window = watch.wait_for_map(kWindowTitle, kWindowTimeoutMs, mapped); window != None) {
        run.to_window = std::chrono::duration<double>(mapped - started).count();
        watch.click(window, kCopyX, kCopyY);
        if (const Window box = watch.wait_for_map(kSuccessTitle, kCopyTimeoutMs, boxed); box != None) {
            run.copy = std::chrono::duration<double>(boxed - mapped).count();
            watch.key(box, "Return");
            answered = watch.wait_for_unmap(box, kWindowTimeoutMs);
            watch.key(window, "Escape");
        }
    }
    if (!answered) kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.whole.seconds = bench::seconds_since(started);
    if (answered) run.end = bench::seconds_since(boxed);
    run.whole.peak_rss_mb = usage.ru_maxrss / 1024.0;
    if (answered && WIFEXITED(status)) run.whole.exit_code = WEXITSTATUS(status);
    return run;
}

// A fresh target folder, after the earlier runs' writes reached the disk;
// afterwards the copy is checked and removed. False when it is incomplete.
template <typename Run>
bool into_fresh_folder(const fs::path& target, const FileSet& set, Run run) {
    fs::create_directories(target);
    sync();
    const bool ran = run();
    const bool whole = ran && copied_whole(target, set);
    fs::remove_all(target);
    return whole;
}

bool compare(bench::WindowWatch& watch, const fs::path& root, const FileSet& set, int runs) {
    const fs::path source = root / kSourceFolder;
    write_client_files(source, set);
    const double megabytes = static_cast<double>(total_of(set)) / 1e6;
    std::vector<double> ours, theirs, ratios, peaks, starts, copies, ends;
    for (int i = 0; i < runs; ++i) {
        CopierRun a;
        bench::ChildRun b;
        const fs::path our_target = root / ("copier-" + std::to_string(i));
        const fs::path cp_target = root / ("cp-" + std::to_string(i));
        const bool a_whole = into_fresh_folder(our_target, set, [&] {
            a = run_copier(watch, root, our_target);
            return a.whole.exit_code == 0;
        });
        const bool b_whole = into_fresh_folder(cp_target, set, [&] {
            b = bench::run_child({"/bin/sh", "-c", "cp -- \"$1\"/*.hwm \"$2\"/", "sh", source.string(),
                                  cp_target.string()});
            return b.exit_code == 0;
        });
        if (!a_whole || !b_whole) {
            std::fprintf(stderr, "%s did not copy every file\n", a_whole ? "cp" : "the copier");
            return false;
        }
        ours.push_back(megabytes / a.whole.seconds);
        theirs.push_back(megabytes / b.seconds);
        ratios.push_back(ours.back() / theirs.back());
        peaks.push_back(a.whole.peak_rss_mb);
        starts.push_back(a.to_window * 1000);
        copies.push_back(a.copy * 1000);
        ends.push_back(a.end * 1000);
    }
    const double ratio = bench::median(ratios);
    std::printf("%s: %d client files, %.0f MB in all, %d pairs, alternating\n", set.name, kFiles, megabytes, runs);
    std::printf("  copier, whole process: %.0f MB/s (median; %.0f-%.0f), peak RSS %.1f MB (largest)\n",
                bench::median(ours), bench::min_of(ours), bench::max_of(ours), bench::max_of(peaks));
    std::printf("    of which start to window %.0f ms, COPY click to box %.0f ms, box to end %.0f ms (medians)\n",
                bench::median(starts), bench::median(copies), bench::median(ends));
    std::printf("  cp, whole process:     %.0f MB/s (median; %.0f-%.0f)\n", bench::median(theirs),
                bench::min_of(theirs), bench::max_of(theirs));
    std::printf("  ratio: %.2f (median of pairs; quartiles %.2f-%.2f); goal >= %.2f: %s\n", ratio,
                bench::quantile(ratios, 0.25), bench::quantile(ratios, 0.75), kGoal, ratio >= kGoal ? "met" : "NOT met");
    fs::remove_all(source);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const char* only = argc > 2 ? argv[2] : nullptr;  // a part of one set's name: that set alone
    if (runs < 1) {
        std::fprintf(stderr, "usage: copier_bench [runs] [GB|KB]   (needs a display, e.g. under xvfb-run)\n");
        return 2;
    }
    bench::WindowWatch watch;
    if (!watch.connected()) return 2;
    const FileSet sets[] = {
        {"1 GB in 2,000 files", mixed_sizes(1000LL * 1000 * 1000)},
        {"2,000 files of 50 KB", std::vector<std::int64_t>(kFiles, 50 * 1024)},
    };
    for (const FileSet& set : sets) {
        if (only != nullptr && std::string(set.name).find(only) == std::string::npos) continue;
        bench::TempFolder root("hwm-bench-copy");
        if (!compare(watch, root.path(), set, runs)) return 1;
    }
    return 0;
}
