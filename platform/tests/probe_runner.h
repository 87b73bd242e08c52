#pragma once
// Runs the platform probe in a child process with exactly the given
// environment and returns what it printed.
#include <map>
#include <string>
#include <vector>

namespace plat::test {

struct ProbeOutput {
    int exit_code = -1;
    std::vector<std::string> lines;
};

ProbeOutput run_probe(const std::map<std::string, std::string>& environment,
                      const std::vector<std::string>& arguments);

}  // namespace plat::test
