// The updater's parts in isolation (the whole process is measured by
// updater_process_bench):
// (a) an update run over a manifest whose files are all current, in this
//     process: from pressing Command2 to the countdown's start, with the
//     scripted window and a fake download, against reading the same
//     manifest line by line and taking each listed file's length;
// (b) one large file downloaded from a loopback server: a process doing
//     nothing but our download routine, start to end, against the curl
//     command line, start to end; and that process's peak memory.
//   updater_bench [runs] [megabytes] [download runs]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "download_bench.h"
#include "manifest_bench.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == updater_bench::kFetchChildRole)
        return updater_bench::fetch_child(argv[2], argv[3]);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : 200;
    const int download_runs = argc > 3 ? std::atoi(argv[3]) : 3;
    if (runs < 1 || megabytes < 1 || download_runs < 1) {
        std::fprintf(stderr, "usage: updater_bench [runs] [megabytes] [download runs]\n");
        return 2;
    }
    const int manifest = updater_bench::manifest_benchmark(runs);
    if (manifest != 0) return manifest;
    return updater_bench::download_benchmark(megabytes, download_runs);
}
