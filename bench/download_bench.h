#pragma once
// One large file over loopback: our download routine in a child process
// (so its peak memory can be read) against the curl command line.
namespace updater_bench {

inline constexpr const char* kFetchChildRole = "--fetch";

int download_benchmark(int megabytes, int runs);

// The child's part: fetches `url` into the Windows path `windows_file`
// (drive c: from HWM_DRIVES); exit 0 when the routine reports success.
int fetch_child(const char* url, const char* windows_file);

}  // namespace updater_bench
