#pragma once
// Many small changed files over loopback: the real updater against one curl
// process fetching the same addresses.
namespace updater_bench {

inline constexpr const char* kScriptedRunRole = "--scripted-run";

int fetch_benchmark(int runs);

// The child's part: one update run of the program folder `program_folder`
// (native) with the scripted window and the real downloader; exit 0 when
// every listed file was fetched.
int scripted_run(const char* program_folder);

}  // namespace updater_bench
