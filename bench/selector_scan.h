#pragma once
// One association scan of the selector over a database of many registered
// types, timed in a fresh process (GIO keeps its tables per process).
namespace selector_bench {

inline constexpr const char* kScanChildRole = "--scan-child";

// Builds the database, starts this program again in the scan role with the
// environment pointing at it, and lets that child print its figures.
int scan_benchmark(int scans);

// The child's part: presses the scan `scans` times and prints the times.
int scan_child(int scans);

}  // namespace selector_bench
