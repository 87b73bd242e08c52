#pragma once
// Running out of memory for real, in the child process of a death test: the
// address space is capped a little above what is in use, and a sparse file
// of zeros is far larger than the cap.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testbase {

// Caps the address space at what is mapped now plus `headroom` bytes.
inline void limit_memory_to_current_plus(std::uint64_t headroom) {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::uint64_t mapped_kb = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) mapped_kb = std::stoull(line.substr(7));
    if (mapped_kb == 0) throw std::runtime_error("no VmSize in /proc/self/status");
    const rlimit cap{mapped_kb * 1024 + headroom, mapped_kb * 1024 + headroom};
    if (setrlimit(RLIMIT_AS, &cap) != 0) throw std::runtime_error("setrlimit failed");
}

// A file of `size` zero bytes (no line end anywhere) that takes no disk space.
inline void write_sparse_file(const std::string& path, off_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    if (truncate(path.c_str(), size) != 0) throw std::runtime_error("cannot size " + path);
}

}  // namespace testbase
