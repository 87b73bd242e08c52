// The figures: the peak resident memory of the real updater's whole process
// (window under the display, libcurl), from its start through the manifest
// download, the comparison of every entry, the six-second countdown and
// the start of the main application, to its end; largest of the runs.
// Every listed file is current, so nothing else is fetched. Three
// manifests: one entry (the program's own size), 200,000 entries
// (3.7 MB), and 200,000 entries with long names (27 MB). The growth is the
// peak over the one-entry run's, per byte of manifest: 1.0 means one copy
// of the manifest's text.
#include "updater_memory_bench.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "folder_server.h"
#include "testsupport/base/working_folder.h"
#include "updater_folder.h"

namespace updater_bench {

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

struct Manifest {
    const char* label;
    int entries;
    std::size_t name_padding;  // extra characters in each name
};

struct Peak {
    double megabytes = -1;  // largest of the runs; negative: a run failed
    double manifest_megabytes = 0;
};

// The program folder's files, each of its listed size, and the served
// manifest listing them.
std::uintmax_t write_current_files(const UpdaterFolder& folder, const Manifest& manifest) {
    std::string text;
    const std::string padding(manifest.name_padding, 'p');
    for (int i = 0; i < manifest.entries; ++i) {
        const std::string name = "file" + std::to_string(i) + padding + ".dat";
        const std::size_t size = static_cast<std::size_t>(i % 7);
        write_bytes(folder.program() / name, size, 'x');
        text += name + "--" + std::to_string(size) + "\r\n";
    }
    std::ofstream(folder.served() / "filelist.htm", std::ios::binary) << text;
    return text.size();
}

Peak peak_of(const Manifest& manifest, int runs) {
    UpdaterFolder folder("hwm-bench-memory");
    Peak peak;
    peak.manifest_megabytes = write_current_files(folder, manifest) / kMegabyte;
    bench::FolderServer server(folder.server_root(), LOOPBACK_PORT);
    if (!server.ready()) return peak;
    const testbase::WorkingFolder working(folder.program().string());
    double largest = 0;
    for (int i = 0; i < runs; ++i) {
        const auto run = bench::run_child({(folder.program() / kUpdaterName).string()}, folder.updater_environment());
        // The countdown ends in the main application's start and the
        // updater's end; a manifest that was not fetched ends otherwise.
        if (run.exit_code != 0 || server.answered() != i + 1) return peak;
        largest = std::max(largest, run.peak_rss_mb);
    }
    peak.megabytes = largest;
    return peak;
}

}  // namespace

int memory_benchmark(int runs) {
    const Manifest manifests[] = {
        {"one entry", 1, 0},
        {"200,000 entries", 200000, 0},
        {"200,000 long names", 200000, 120},
    };
    std::vector<Peak> peaks;
    for (const Manifest& manifest : manifests) {
        peaks.push_back(peak_of(manifest, runs));
        if (peaks.back().megabytes < 0) {
            std::fprintf(stderr, "the updater did not run to its end (%s)\n", manifest.label);
            return 1;
        }
    }
    std::printf("updater peak RSS, whole process, manifest of current files, largest of %d runs\n", runs);
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        std::printf("  %-20s manifest %5.1f MB: peak %.1f MB", manifests[i].label, peaks[i].manifest_megabytes,
                    peaks[i].megabytes);
        if (i > 0) {
            std::printf(", growth %.2f per manifest byte",
                        (peaks[i].megabytes - peaks[0].megabytes) / peaks[i].manifest_megabytes);
        }
        std::printf("\n");
    }
    std::printf("  target: <= 30 MB at 200,000 entries (%.1f MB); growth <= 1.0\n", peaks[1].megabytes);
    return 0;
}

}  // namespace updater_bench
