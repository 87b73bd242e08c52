// The updater's window with many changed files: the time per changed file
// at 1,000 and at 8,000 files, and on up to the list's row limit.
//
// What the figure includes: in this process, from pressing Command2 to the
// end of the update run, with the real FLTK window on the X display (run
// under Xvfb): the manifest fetched and read, and for each file its size
// check, its download, its row added, written twice and repainted, each
// repaint sent to the X server at once; then the end of the run. The
// downloads are the platform fake's: each writes one byte into the program
// folder, so the figure is the window's and the run's own work, not the
// network's. Not included: starting the process, opening the display,
// building and first painting the window.
//
// Goal: the time per file at 8,000 files at most 1.3 times that at 1,000.
// The row limit run (32,768 files: the last one fails in UpdateFile and
// the failure report ends the run) is shown per file beside them.
//   updater_rows_bench [pairs]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/fake_win_api.h"
#include "testsupport/temp_drive.h"
#include "toolkit/fltk_backend.h"
#include "updater/form1.h"

#include <FL/Fl.H>  // last: the X headers it brings define names used above
#include <FL/Fl_Window.H>

namespace {

const std::string kProgramFolder = "c:\\program";
constexpr int kRowLimitFiles = 32768;  // one more than the largest row number
const updater::UpdateServer kServer =
    updater::UpdateServer::for_hosts("https", "manifest.invalid", "files.invalid");

// Answers the run's failure report as soon as it opens.
void close_open_box(void*) {
    if (Fl_Window* box = Fl::modal()) box->hide();
    Fl::repeat_timeout(0.05, close_open_box);
}

// One whole run over `files` changed files, every one missing here and
// served; seconds from Command2 to the run's end.
double run_seconds(int files) {
    testsupport::TempDrive drive;
    rt::Runtime& runtime = drive.runtime(kProgramFolder);
    plat::FakeWinApi api;
    std::string manifest;
    for (int i = 0; i < files; ++i) {
        const std::string name = "file" + std::to_string(100000 + i) + ".dat";
        manifest += name + "--1\r\n";
        api.bodies[kServer.updatebaseurl + name] = "x";
    }
    api.bodies[kServer.filelisturl] = manifest;
    api.write_file = [&runtime](const std::string& file, const std::string& body) {
        std::ofstream(runtime.paths.to_native(file), std::ios::binary | std::ios::trunc) << body;
    };
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(drive.native(kProgramFolder));

    tk::FltkBackend ui;
    updater::Form1 form(runtime, ui, api, kServer);
    form.load();
    form.mark_shown();
    ui.show(form);
    for (int i = 0; i < 10; ++i) Fl::wait(0.02);  // the first paint

    const auto start = bench::Clock::now();
    try {
        form.press("Command2");
    } catch (const tk::ProgramEnded&) {
        // The row limit's failure report ends the program.
    }
    const double seconds = bench::seconds_since(start);
    const bool complete = form.updatedcount == std::min(files, kRowLimitFiles - 1);
    ui.ended(form);
    std::filesystem::current_path(previous);
    return complete ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (pairs < 1) {
        std::fprintf(stderr, "usage: updater_rows_bench [pairs]\n");
        return 2;
    }
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run\n");
        return 2;
    }
    Fl::add_timeout(0.05, close_open_box);
    std::vector<double> small, large, ratios;
    for (int i = 0; i < pairs; ++i) {
        const double a = run_seconds(1000) / 1000;
        const double b = run_seconds(8000) / 8000;
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "a run did not reach its end\n");
            return 1;
        }
        small.push_back(a);
        large.push_back(b);
        ratios.push_back(b / a);
    }
    const double limit = run_seconds(kRowLimitFiles);
    if (limit < 0) {
        std::fprintf(stderr, "the row limit run did not end in its failure report\n");
        return 1;
    }
    std::printf("updater window, changed files, %d pairs\n", pairs);
    std::printf("  per file at 1,000 files, median: %.1f us\n", bench::median(small) * 1e6);
    std::printf("  per file at 8,000 files, median: %.1f us\n", bench::median(large) * 1e6);
    std::printf("  ratio 8,000 / 1,000: %.2f (median of pairs); target <= 1.3\n", bench::median(ratios));
    std::printf("  row limit, %d files: %.2f s, %.1f us per file\n", kRowLimitFiles, limit,
                limit / kRowLimitFiles * 1e6);
    return 0;
}
