// The copier: 2,000 client files of 1 GB in all copied by the copier in a
// child process (so its peak memory can be read), against cp of the same
// files, alternating, each into a fresh folder.
//   copier_bench [runs]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "copier/form1.h"
#include "toolkit/scripted_backend.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCopyChildRole = "--copy-child";
constexpr int kFiles = 2000;
constexpr std::int64_t kTotalBytes = 1000LL * 1000 * 1000;
constexpr std::size_t kChunk = 4 << 20;
// Last year's folder as the copier looks for it, under drive c:.
constexpr const char* kSourceFolder = "2019 Hollowmere";

// Sizes from about 0.5 KB to about 1 MB, the same every time, adding up to
// exactly kTotalBytes.
std::vector<std::int64_t> file_sizes() {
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
        sizes[i] = i + 1 < kFiles ? kTotalBytes * weights[i] / sum : kTotalBytes - given;
        given += sizes[i];
    }
    return sizes;
}

std::string client_file_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "client%04d.hwm", i);
    return name;
}

void write_client_files(const fs::path& folder) {
    fs::create_directories(folder);
    const std::vector<char> chunk = bench::pseudo_random_bytes(kChunk, 7);
    const auto sizes = file_sizes();
    for (int i = 0; i < kFiles; ++i) {
        std::ofstream out(folder / client_file_name(i), std::ios::binary);
        const std::size_t offset = static_cast<std::size_t>(i) * 4099 % (kChunk / 2);  // files differ
        for (std::int64_t left = sizes[i]; left > 0;) {
            const auto n = std::min<std::int64_t>(left, static_cast<std::int64_t>(kChunk - offset));
            out.write(chunk.data() + offset, static_cast<std::streamsize>(n));
            left -= n;
        }
    }
}

// Every client file arrived with its size.
bool copied_whole(const fs::path& folder) {
    const auto sizes = file_sizes();
    for (int i = 0; i < kFiles; ++i) {
        std::error_code ec;
        if (fs::file_size(folder / client_file_name(i), ec) != static_cast<std::uintmax_t>(sizes[i]) || ec)
            return false;
    }
    return true;
}

// Where the child leaves how long the click itself took, so that the copy
// can be told from starting the program and listing the folders.
fs::path click_seconds_file(const fs::path& root) { return root / "click-seconds"; }

// The child's part: the copier with c: at `root`, its program folder (the
// target) `target`, last year's folder the source; COPY, then the box.
int copy_child(const std::string& root, const std::string& target) {
    rt::PathSpace paths({{'c', root}});
    fs::current_path(root);
    rt::AppInfo app;
    app.title = copier::kAppTitle;
    app.folder = "c:\\" + target;
    app.folder_native = root + "/" + target;
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator windows;
    rt::Runtime runtime(paths, app, starter, windows);
    tk::ScriptedBackend ui;
    copier::Form1 form(runtime, ui);
    ui.attach(form);
    tk::run(form);
    // Load points the lists at last year's folder and the program folder.
    if (form.control("Dir1").path() != copier::kLastYearFolder || form.control("Dir2").path() != app.folder ||
        form.control("File1").list_count() != kFiles) {
        std::fprintf(stderr, "the copier's lists are not at the source and the target\n");
        return 1;
    }
    const auto clicked = std::chrono::steady_clock::now();
    ui.click("Command1");
    const std::chrono::duration<double> click = std::chrono::steady_clock::now() - clicked;
    std::ofstream(click_seconds_file(root)) << click.count();
    const std::string expected = std::to_string(kFiles) + " files successfully transferred";
    if (ui.boxes.size() != 1 || ui.boxes[0].title != "Success" || ui.boxes[0].text != expected) {
        std::fprintf(stderr, "the copy did not succeed: %s\n", ui.boxes.empty() ? "" : ui.boxes[0].text.c_str());
        return 1;
    }
    return 0;
}

// One run into a fresh folder, after the earlier runs' writes reached the
// disk; MB/s and peak memory, or a negative speed on failure.
bench::ChildRun timed_copy(const fs::path& target, std::vector<std::string> argv) {
    fs::create_directories(target);
    sync();
    auto run = bench::run_child(std::move(argv));
    if (run.exit_code != 0 || !copied_whole(target)) run.seconds = -1;
    fs::remove_all(target);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == kCopyChildRole) return copy_child(argv[2], argv[3]);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 1) {
        std::fprintf(stderr, "usage: copier_bench [runs]\n");
        return 2;
    }
    bench::TempFolder root("hwm-bench-copy");
    const fs::path source = root.path() / kSourceFolder;
    write_client_files(source);
    const double megabytes = kTotalBytes / 1e6;

    std::vector<double> ours, theirs, ratios, our_peaks, clicks, click_ratios;
    for (int i = 0; i < runs; ++i) {
        const std::string ours_name = "copier-" + std::to_string(i);
        const auto a = timed_copy(root.path() / ours_name,
                                  {bench::own_executable(), kCopyChildRole, root.path().string(), ours_name});
        const fs::path cp_target = root.path() / ("cp-" + std::to_string(i));
        const auto b = timed_copy(cp_target, {"/bin/sh", "-c", "cp -- \"$1\"/*.hwm \"$2\"/", "sh", source.string(),
                                              cp_target.string()});
        if (a.seconds < 0 || b.seconds < 0) {
            std::fprintf(stderr, "%s did not copy every file\n", a.seconds < 0 ? "the copier" : "cp");
            return 1;
        }
        double click_seconds = 0;
        std::ifstream(click_seconds_file(root.path())) >> click_seconds;
        clicks.push_back(megabytes / click_seconds);
        click_ratios.push_back(clicks.back() / (megabytes / b.seconds));
        ours.push_back(megabytes / a.seconds);
        theirs.push_back(megabytes / b.seconds);
        ratios.push_back(ours.back() / theirs.back());
        our_peaks.push_back(a.peak_rss_mb);
    }
    std::printf("copy of %d client files, %.0f MB in all, %d runs each, alternating (source cached)\n", kFiles,
                megabytes, runs);
    std::printf("  copier: %.0f MB/s (median), peak RSS %.1f MB (largest); target <= 30 MB\n", bench::median(ours),
                *std::max_element(our_peaks.begin(), our_peaks.end()));
    std::printf("  copier, the copy alone (the COPY click): %.0f MB/s (median)\n", bench::median(clicks));
    std::printf("  cp: %.0f MB/s (median)\n", bench::median(theirs));
    std::printf("  ratio of the copy: %.2f (median of pairs); target >= 0.9\n", bench::median(click_ratios));
    std::printf("  ratio of whole processes (start, listing, copy): %.2f (median of pairs), %.2f (of medians)\n",
                bench::median(ratios),
                bench::median(ours) / bench::median(theirs));
    return 0;
}
