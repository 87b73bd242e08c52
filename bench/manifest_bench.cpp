/*
 * Times one update run over a manifest of 20,000 small files that are all current and compares it
 * with the least work such a run must do. manifest_benchmark fills a temporary drive's program
 * folder, gives the fake Windows API the matching manifest as the download body, and moves the
 * working folder there. It then alternates update_run_ms, which presses Command2 on a fresh Form1
 * and checks that the run ended in the countdown, with read_manifest_ms, which reads the
 * downloaded manifest and sums each listed file's length. read_manifest_ms needs the manifest file
 * that an update run writes, so each pair runs in that order.
 */
#include "manifest_bench.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "bench_support.h"
#include "platform/fake_win_api.h"
#include "testsupport/temp_drive.h"
#include "toolkit/scripted_backend.h"
#include "updater/form1.h"

namespace updater_bench {

namespace {

constexpr int kEntries = 20000;
constexpr int kMaxFileBytes = 100;
constexpr int kCountdownTickMs = 1000;
const std::string kProgramFolder = "c:\\program";

const updater::UpdateServer kServer =
    updater::UpdateServer::for_hosts("https", "manifest.invalid", "files.invalid");

// The program folder's files, small and of varied sizes, and the manifest
// that lists each with its size.
std::string write_current_files(const testsupport::TempDrive& drive) {
    std::string manifest;
    const std::string bytes(kMaxFileBytes, 'x');
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = "file" + std::to_string(i) + ".dat";
        // Sizes run from 0 to kMaxFileBytes, so `bytes` always holds enough to write; for example
        // i = 3 gives 111 % 101 = 10 bytes.
        const int size = (i * 37) % (kMaxFileBytes + 1);
        std::ofstream(drive.native(kProgramFolder + "\\" + name), std::ios::binary).write(bytes.data(), size);
        // Each entry has the form "name--size" and ends in CRLF, for example "file3.dat--10".
        manifest += name + "--" + std::to_string(size) + "\r\n";
    }
    return manifest;
}

// One whole run on a fresh window: Command2 to the countdown's start.
double update_run_ms(rt::Runtime& runtime, plat::FakeWinApi& api) {
    tk::ScriptedBackend ui;
    updater::Form1 form(runtime, ui, api, kServer);
    ui.attach(form);
    tk::run(form);
    // The clock starts after tk::run, so building and showing the window are not counted.
    const auto start = bench::Clock::now();
    form.press("Command2");
    const double ms = bench::seconds_since(start) * 1000;
    // A run counts only when it reached the one-second countdown without updating a file and
    // without showing any message box; otherwise -1 reports the failure.
    if (form.control("Timer2").interval() != kCountdownTickMs || form.updatedcount != 0 || !ui.boxes.empty())
        return -1;
    return ms;
}

// The least the run has to do: read the manifest line by line, split each
// line at "--" and take the listed file's length.
double read_manifest_ms(rt::Runtime& runtime, std::int64_t& total_length) {
    const auto start = bench::Clock::now();
    auto& files = runtime.files;
    const int number = files.free_file();
    files.open(kProgramFolder + "\\filelist.htm", rt::OpenMode::Input, number);
    total_length = 0;
    while (!files.eof(number)) {
        const std::string line = files.line_input(number);
        const auto hyphens = line.find("--");
        // A line without "--", such as an empty last line, names no file and is skipped.
        if (hyphens == std::string::npos) continue;
        // The sum is the total of all listed sizes and is printed as the byte count, which shows
        // that both runs saw the same files.
        total_length += runtime.fs.file_len(kProgramFolder + "\\" + line.substr(0, hyphens));
    }
    files.close(number);
    return bench::seconds_since(start) * 1000;
}

}  // namespace

int manifest_benchmark(int runs) {
    testsupport::TempDrive drive;
    rt::Runtime& runtime = drive.runtime(kProgramFolder);
    plat::FakeWinApi api;
    // The fake download answers the manifest address with the manifest text that lists every
    // current file.
    api.bodies[kServer.filelisturl] = write_current_files(drive);
    // The manifest lands in the working folder by its bare name.
    api.write_file = [&runtime](const std::string& file, const std::string& body) {
        std::ofstream(runtime.paths.to_native(file), std::ios::binary | std::ios::trunc) << body;
    };
    const std::string previous = std::filesystem::current_path().string();
    // The update run writes the manifest by its bare name, so the working folder must be the
    // program folder for that file to land where read_manifest_ms opens it.
    std::filesystem::current_path(drive.native(kProgramFolder));

    std::vector<double> ours, baseline, ratios;
    std::int64_t total_length = 0;
    for (int i = 0; i < runs + 1; ++i) {  // the first pair warms the caches
        const double a = update_run_ms(runtime, api);
        const double b = read_manifest_ms(runtime, total_length);
        if (a < 0) {
            std::fprintf(stderr, "the update run did not end in the countdown\n");
            return 1;
        }
        if (i == 0) continue;
        ours.push_back(a);
        baseline.push_back(b);
        // A ratio above 1 means the update run took longer than the baseline read; each ratio
        // comes from a run and the baseline read that directly followed it.
        ratios.push_back(a / b);
    }
    std::filesystem::current_path(previous);
    std::printf("update run over %d current files (%lld bytes), %d runs\n", kEntries,
                static_cast<long long>(total_length), runs);
    std::printf("  Command2 to countdown, median: %.1f ms\n", bench::median(ours));
    std::printf("  reading the manifest and the lengths, median: %.1f ms\n", bench::median(baseline));
    // The median of the per-pair ratios and the ratio of the two medians can differ when timings
    // vary from pair to pair, so both are printed.
    std::printf("  ratio: %.2f (median of pairs), %.2f (of medians); target <= 3\n", bench::median(ratios),
                bench::median(ours) / bench::median(baseline));
    return 0;
}

}  // namespace updater_bench
