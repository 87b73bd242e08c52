#pragma once
// The real updater's peak memory over large manifests of current files.
namespace updater_bench {

int memory_benchmark(int runs);

}  // namespace updater_bench
