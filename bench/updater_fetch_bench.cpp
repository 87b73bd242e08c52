// The figures, each from a process's start:
//   updater: the real updater (window under the display, libcurl) to the
//     last file of the manifest renamed into place, the run's last
//     download; it is then killed, as it waits for the user's click;
//   scripted: the same run in a process with the scripted window instead
//     of FLTK (no drawing, no list widget) and the same downloader, to its
//     end: the network and the run's own work without the window's;
//   curl: one curl process fetching the manifest and every file from the
//     same addresses (one --config file, so it keeps its connection), to
//     its end.
// Each pair alternates, after one warm-up round; ratios are curl's time over
// ours, so 1.0 is as fast as curl.
#include "updater_fetch_bench.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "folder_server.h"
#include "platform/curl_downloader.h"
#include "platform/posix_win_api.h"
#include "runtime/program_start.h"
#include "runtime/runtime.h"
#include "runtime/window_activation.h"
#include "testsupport/base/working_folder.h"
#include "toolkit/scripted_backend.h"
#include "updater/form1.h"
#include "updater_folder.h"

namespace updater_bench {

namespace {

constexpr int kFiles = 4000;
constexpr int kRunTimeoutMs = 30 * 60 * 1000;

std::string file_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "small%04d.dat", i);
    return name;
}

std::size_t file_size(int i) { return 1000 + static_cast<std::size_t>(i * 37 % 3000); }

// The served files, the manifest listing them, and curl's configuration
// fetching the manifest and each file into `curl_folder`.
void serve_changed_files(const UpdaterFolder& folder, const fs::path& curl_folder, const fs::path& config) {
    std::string manifest;
    std::ofstream curl(config);
    curl << "url = \"" << manifest_address() << "\"\noutput = \"" << (curl_folder / "filelist.htm").string()
         << "\"\n";
    for (int i = 0; i < kFiles; ++i) {
        write_bytes(folder.served() / file_name(i), file_size(i), static_cast<char>('A' + i % 26));
        manifest += file_name(i) + "--" + std::to_string(file_size(i)) + "\r\n";
        curl << "url = \"" << file_address(file_name(i)) << "\"\noutput = \""
             << (curl_folder / file_name(i)).string() << "\"\n";
    }
    std::ofstream(folder.served() / "filelist.htm", std::ios::binary) << manifest;
}

// Every fetched file gone again, so that the next run finds them all changed.
void forget_fetched(const fs::path& folder) {
    for (int i = 0; i < kFiles; ++i) fs::remove(folder / file_name(i));
    fs::remove(folder / "filelist.htm");
}

bool all_fetched(const fs::path& folder) {
    std::error_code ec;
    for (int i = 0; i < kFiles; ++i)
        if (fs::file_size(folder / file_name(i), ec) != file_size(i) || ec) return false;
    return true;
}

// Waits until `name` is renamed into (or written and closed in) the folder
// watched by `watch`.
bool wait_for_file(int watch, const std::string& name, bench::Clock::time_point& when) {
    const auto deadline = bench::Clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
    alignas(inotify_event) char buffer[64 * 1024];
    while (bench::Clock::now() < deadline) {
        pollfd ready{watch, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) continue;
        const ssize_t got = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name == event->name) {
                when = bench::Clock::now();
                return true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// The real updater from its start to its last file in place, in seconds;
// negative when that file never came.
double updater_seconds(const UpdaterFolder& folder) {
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, folder.program().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    std::vector<std::string> argv{(folder.program() / kUpdaterName).string()};
    std::vector<std::string> env = bench::environment_with(folder.updater_environment());
    std::vector<char*> args = bench::pointers_to(argv);
    std::vector<char*> envp = bench::pointers_to(env);
    const auto start = bench::Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
    bench::Clock::time_point done;
    const bool arrived = wait_for_file(watch, file_name(kFiles - 1), done);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(watch);
    if (!arrived) return -1;
    return std::chrono::duration<double>(done - start).count();
}

}  // namespace

int fetch_benchmark(int runs) {
    UpdaterFolder folder("hwm-bench-fetch");
    const fs::path curl_folder = folder.root() / "curl";
    const fs::path config = folder.root() / "curl.config";
    fs::create_directories(curl_folder);
    serve_changed_files(folder, curl_folder, config);
    bench::FolderServer server(folder.server_root(), LOOPBACK_PORT);
    if (!server.ready()) {
        std::fprintf(stderr, "the loopback server did not start on port %d\n", LOOPBACK_PORT);
        return 1;
    }
    const bool with_curl = bench::on_path("curl");
    // The manifest lands in the working folder by its bare name.
    const testbase::WorkingFolder working(folder.program().string());

    std::vector<double> ours, scripted, theirs, ratios, scripted_ratios;
    for (int i = 0; i < runs + 1; ++i) {
        forget_fetched(folder.program());
        const double a = updater_seconds(folder);
        if (a < 0 || !all_fetched(folder.program())) {
            std::fprintf(stderr, "the updater did not fetch every file\n");
            return 1;
        }
        forget_fetched(folder.program());
        const auto b = bench::run_child({bench::own_executable(), kScriptedRunRole, folder.program().string()},
                                        folder.updater_environment());
        if (b.exit_code != 0 || !all_fetched(folder.program())) {
            std::fprintf(stderr, "the scripted run did not fetch every file\n");
            return 1;
        }
        double c = 0;
        if (with_curl) {
            forget_fetched(curl_folder);
            const auto other = bench::run_child({"curl", "-s", "--fail", "-K", config.string()});
            if (other.exit_code != 0 || !all_fetched(curl_folder)) {
                std::fprintf(stderr, "the curl run failed\n");
                return 1;
            }
            c = other.seconds;
        }
        if (i == 0) continue;  // warm-up
        ours.push_back(a);
        scripted.push_back(b.seconds);
        if (!with_curl) continue;
        theirs.push_back(c);
        ratios.push_back(c / a);
        scripted_ratios.push_back(c / b.seconds);
    }
    std::printf("%d changed files of 1-4 KB over loopback, %d runs each, alternating\n", kFiles, runs);
    std::printf("  updater, start to last file in place: %.2f s (median)\n", bench::median(ours));
    std::printf("  scripted window, same run, whole process: %.2f s (median)\n", bench::median(scripted));
    if (!with_curl) {
        std::printf("  curl is not installed: no comparison\n");
        return 0;
    }
    std::printf("  curl, one process, whole: %.2f s (median)\n", bench::median(theirs));
    std::printf("  ratio curl/updater: %.2f (median of pairs); target >= 0.5\n", bench::median(ratios));
    std::printf("  ratio curl/scripted: %.2f (median of pairs)\n", bench::median(scripted_ratios));
    return 0;
}

int scripted_run(const char* program_folder) {
    rt::PathSpace paths = rt::PathSpace::from_environment();
    rt::AppInfo app{updater::kAppTitle, paths.to_windows(program_folder), program_folder, ""};
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator windows;
    rt::Runtime runtime(paths, app, starter, windows);
    plat::CurlDownloader downloader(runtime.paths);
    plat::PosixWinApi api(runtime.paths, &downloader);
    tk::ScriptedBackend ui;
    const std::string port = std::to_string(LOOPBACK_PORT);
    updater::Form1 form(runtime, ui, api,
                        updater::UpdateServer::for_hosts("http", "127.0.0.1:" + port, "localhost:" + port));
    ui.attach(form);
    tk::run(form);
    form.press("Command2");
    return form.updatedcount == kFiles && form.failedcount == 0 ? 0 : 1;
}

}  // namespace updater_bench
