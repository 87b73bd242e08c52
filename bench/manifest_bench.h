#pragma once
// An update run over a large manifest of files that are all current.
namespace updater_bench {

// From pressing Command2 to the countdown starting, in this process with
// the scripted window and a fake download, against reading the same
// manifest and taking each listed file's length; alternating, `runs` each.
int manifest_benchmark(int runs);

}  // namespace updater_bench
