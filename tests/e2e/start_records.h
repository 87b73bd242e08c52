#pragma once
// What the stand-in programs wrote about how they were started (see
// stubs/record_start.c).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {

struct StartRecord {
    std::string label;  // word-processor, main-application
    pid_t pid = 0;
    std::string program;                 // argv[0]
    std::vector<std::string> arguments;  // the rest
};

std::vector<StartRecord> read_start_records(const std::filesystem::path& record_file);

// The first start recorded within `timeout`.
std::optional<StartRecord> wait_for_start(const std::filesystem::path& record_file,
                                          std::chrono::milliseconds timeout);

}  // namespace e2e
