#pragma once
// What the whole-process updater benchmarks share: a program folder holding
// the updater built for the loopback server and a stand-in main
// application, the served folder beside it, and the environment the
// updater runs in.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"

namespace updater_bench {

namespace fs = std::filesystem;

inline constexpr const char* kUpdaterName = "2020-Hollowmere-Internet-Update";

class UpdaterFolder {
public:
    explicit UpdaterFolder(const std::string& prefix) : root_(prefix) {
        fs::create_directories(program());
        fs::create_directories(served());
        fs::copy_file(UPDATER_LOOPBACK, program() / kUpdaterName);
        fs::copy_file(STUB, program() / "2020Duzadedivi.exe");
    }
    fs::path root() const { return root_.path(); }
    // The program folder, also the updater's working folder.
    fs::path program() const { return root() / "program"; }
    // The server's root folder, and the folder its files are served from.
    fs::path server_root() const { return root() / "server"; }
    fs::path served() const { return server_root() / "2020vezivezeve"; }
    fs::path home() const { return root(); }

    // Runs the updater's process here: drive c: is the root folder, the
    // profile folder is ours, loopback goes straight to the server.
    std::vector<std::string> updater_environment() const {
        return {"HOME=" + home().string(), "HWM_DRIVES=c=/", "no_proxy=127.0.0.1,localhost",
                "NO_PROXY=127.0.0.1,localhost"};
    }

private:
    bench::TempFolder root_;
};

// `size` bytes of `fill` into `path`.
inline void write_bytes(const fs::path& path, std::size_t size, char fill) {
    const std::string bytes(size, fill);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
}

// The address of a served file, as the loopback updater forms it.
inline std::string file_address(const std::string& name) {
    return "http://localhost:" + std::to_string(LOOPBACK_PORT) + "/2020vezivezeve/" + name;
}

inline std::string manifest_address() {
    return "http://127.0.0.1:" + std::to_string(LOOPBACK_PORT) + "/2020vezivezeve/filelist.htm";
}

}  // namespace updater_bench
