// The updater as a person runs it, whole process against whole process:
// (a) 4,000 small changed files over loopback against one curl process
// fetching the same addresses; (b) peak memory over large manifests. Each
// part says at its top what its figures include. Needs a display (run under
// xvfb-run); takes a private network where it can, since the loopback
// updater's port is fixed.
//   updater_process_bench [fetch runs] [memory runs]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "private_network.h"
#include "updater_fetch_bench.h"
#include "updater_memory_bench.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == updater_bench::kScriptedRunRole)
        return updater_bench::scripted_run(argv[2]);
    const int fetch_runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const int memory_runs = argc > 2 ? std::atoi(argv[2]) : 3;
    if (fetch_runs < 0 || memory_runs < 0 || std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "usage (with a display): updater_process_bench [fetch runs] [memory runs]\n");
        return 2;
    }
    if (!bench::enter_private_network()) {
        std::fprintf(stderr, "note: no private network; sharing port %d with this machine\n", LOOPBACK_PORT);
        if (bench::port_in_use(LOOPBACK_PORT)) {
            std::fprintf(stderr, "something else serves on port %d\n", LOOPBACK_PORT);
            return 1;
        }
    }
    if (fetch_runs > 0) {
        const int failed = updater_bench::fetch_benchmark(fetch_runs);
        if (failed != 0) return failed;
    }
    return memory_runs > 0 ? updater_bench::memory_benchmark(memory_runs) : 0;
}
