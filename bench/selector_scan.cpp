/*
 * Times the selector's association scan over a generated database of 5,000 file types in a fresh
 * process. scan_benchmark writes the database and empty home, config and drive folders into a
 * temporary tree. It then starts this program again in the scan-child role, with an environment
 * whose profile, XDG and drive variables point into that tree. scan_child builds a selector Form1
 * on a scripted window and a POSIX WinApi, presses Command1 `scans` times and prints the first
 * scan apart from the median of the rest. It then counts the keys under HKEY_CLASSES_ROOT, and its
 * exit code, which the parent checks, is 0 only when that count equals kTypes.
 */
#include "selector_scan.h"

#include <cstdio>

#include "bench_support.h"
#include "platform/posix_win_api.h"
#include "runtime/runtime.h"
#include "selector/form1.h"
#include "testsupport/base/mime_tree.h"
#include "toolkit/scripted_backend.h"

namespace selector_bench {

namespace {

constexpr int kTypes = 5000;

std::string numbered(int i) {
    // "%04d" pads to four digits, for example 42 becomes "0042"; eight characters leave room for a
    // longer number and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%04d", i);
    return text;
}

// A shared-mime-info database of `kTypes` types, "*.extNNNN" each, with a
// description each, as the desktop's packages install them.
void write_type_database(const std::string& data) {
    testbase::MimeTree tree(data);
    for (int i = 0; i < kTypes; ++i)
        tree.add_type("application/x-bench-" + numbered(i), "ext" + numbered(i), "Bench document " + numbered(i));
    tree.write();
}

int count_keys(plat::WinApi& api) {
    char name[260];
    int count = 0;
    for (;; ++count) {
        // The call overwrites `size` with the length of the name, so the buffer size is reset
        // before each index.
        plat::DWORD size = sizeof name;
        // Indexes are enumerated upward until the call fails, so the count is the number of
        // successful calls, the number of registered keys.
        if (api.RegEnumKeyExA(plat::HKEY_CLASSES_ROOT, static_cast<plat::DWORD>(count), name, &size, nullptr,
                              nullptr, nullptr, nullptr) != plat::ERROR_SUCCESS)
            return count;
    }
}

}  // namespace

int scan_benchmark(int scans) {
    bench::TempFolder tree("hwm-bench-types");
    write_type_database(tree.path("data"));
    for (const char* folder : {"home", "config", "c"}) tree.make_folder(folder);
    const std::string& root = tree.root();
    const auto child = bench::run_child({bench::own_executable(), kScanChildRole, std::to_string(scans)},
                                        {"HOME=" + root + "/home", "XDG_DATA_HOME=" + root + "/home/share",
                                         "XDG_DATA_DIRS=" + root + "/data", "XDG_CONFIG_HOME=" + root + "/config",
                                         "XDG_CONFIG_DIRS=" + root + "/system-config", "LC_ALL=C",
                                         "HWM_DRIVES=c=" + root + "/c"});
    // The child prints its own figures; a non-zero exit means it failed to run or counted a
    // different number of keys.
    if (child.exit_code != 0) {
        std::fprintf(stderr, "the scan did not complete\n");
        return 1;
    }
    return 0;
}

int scan_child(int scans) {
    rt::PathSpace paths = rt::PathSpace::from_environment();
    rt::AppInfo app;
    app.title = "2020hwmwpselect";
    app.folder = "c:\\";
    app.folder_native = paths.root_of('c');
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator windows;
    rt::Runtime runtime(paths, app, starter, windows);
    plat::PosixWinApi api(runtime.paths);
    tk::ScriptedBackend ui;
    selector::Form1 form(runtime, ui, api);
    ui.attach(form);

    std::vector<double> later;
    double first = 0;
    for (int i = 0; i < scans; ++i) {
        const auto start = bench::Clock::now();
        form.press("Command1");
        const double ms = bench::seconds_since(start) * 1000;
        // The first scan also loads the type descriptions, so it is reported apart and kept out of
        // the median of later scans.
        if (i == 0) first = ms;
        else later.push_back(ms);
    }
    // Keys are counted after the scans, through the same api the form used, so the count reflects
    // what those scans saw.
    const int keys = count_keys(api);
    std::printf("one scan over %d registered types (%d scans in a fresh process)\n", keys, scans);
    std::printf("  first scan: %.1f ms, %.2f us/key (type descriptions read on first use)\n", first,
                first * 1000 / keys);
    if (!later.empty()) {
        const double ms = bench::median(later);
        std::printf("  later scans, median: %.1f ms, %.2f us/key\n", ms, ms * 1000 / keys);
    }
    return keys == kTypes ? 0 : 1;
}

}  // namespace selector_bench
