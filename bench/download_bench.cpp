/*
 * Measures a child process running the download routine as it fetches one large file from a
 * loopback web server, and compares it with the curl command line when curl is on PATH.
 * download_benchmark writes a pseudo-random file, serves it with LoopbackServer on that server's
 * own thread, then in each round starts this executable again in the fetch role and, if present,
 * curl, each timed and measured for peak memory by run_child. Each downloaded file is checked for
 * its full size and deleted by arrived_whole before its speed counts. fetch_child is the child's
 * side of this.
 */
#include "download_bench.h"

#include <httplib.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <thread>

#include "bench_support.h"
#include "platform/curl_downloader.h"
#include "platform/posix_win_api.h"
#include "runtime/path_space.h"

namespace updater_bench {

namespace {

namespace fs = std::filesystem;

// The size of the repeated pattern in the served file, and the most the server reads from disk per
// provider call.
constexpr std::size_t kChunk = 1 << 20;

// The same chunk is written again and again, the last write cut short; for 1 MB (1,000,000 bytes,
// less than one 1,048,576-byte chunk) there is a single short write.
void write_served_file(const fs::path& path, std::int64_t bytes) {
    const std::vector<char> chunk = bench::pseudo_random_bytes(kChunk, 12345);
    std::ofstream out(path, std::ios::binary);
    for (std::int64_t left = bytes; left > 0; left -= static_cast<std::int64_t>(kChunk))
        out.write(chunk.data(), static_cast<std::streamsize>(std::min<std::int64_t>(left, kChunk)));
}

// Serves one file from disk a chunk at a time, so the server holds no copy
// of it in memory.
class LoopbackServer {
public:
    // size_ is read in the initializer so the provider can announce the full length. When open
    // fails, fd_ is -1 and ready() reports it.
    explicit LoopbackServer(const fs::path& file) : size_(fs::file_size(file)) {
        fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        server_.Get("/big.bin", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(size_, "application/octet-stream",
                                          [this, buffer = std::make_shared<std::vector<char>>(kChunk)](
                                              std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              // pread takes the offset that httplib asks for, so
                                              // no shared file position is needed. Each request
                                              // gets its own buffer. Returning false ends the
                                              // response early on a read error or end of file.
                                              const ssize_t got = pread(fd_, buffer->data(), std::min(length, kChunk),
                                                                        static_cast<off_t>(offset));
                                              if (got <= 0) return false;
                                              sink.write(buffer->data(), static_cast<std::size_t>(got));
                                              return true;
                                          });
        });
        // Binding here, before the thread starts, gives url() its port as soon as the constructor
        // returns; a failed bind leaves port_ not above zero.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket listens from the bind on; connections wait in its queue.
    }
    // stop() lets listen_after_bind return so the join cannot hang, and the file is closed only
    // after the thread that reads it has ended.
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
        close(fd_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool ready() const { return fd_ >= 0 && port_ > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big.bin"; }

private:
    std::uint64_t size_;
    int fd_ = -1;
    int port_ = 0;
    httplib::Server server_;
    std::thread thread_;
};

// A run counts only when the whole file arrived.
bool arrived_whole(const fs::path& file, std::uint64_t bytes) {
    // The error_code overloads turn a missing file into false instead of an exception. The file is
    // removed either way, so the next run starts without it.
    std::error_code ec;
    const bool whole = fs::file_size(file, ec) == bytes && !ec;
    fs::remove(file, ec);
    return whole;
}

}  // namespace

int download_benchmark(int megabytes, int runs) {
    // Both clients go straight to loopback, whatever proxy this machine names.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    setenv("no_proxy", "127.0.0.1,localhost", 1);

    bench::TempFolder folder("hwm-bench-download");
    // Decimal megabytes, so megabytes / seconds gives MB/s directly: 100 MB in 0.5 s counts as 200
    // MB/s.
    const std::uint64_t bytes = static_cast<std::uint64_t>(megabytes) * 1000 * 1000;
    write_served_file(folder.path() / "served.bin", static_cast<std::int64_t>(bytes));
    LoopbackServer server(folder.path() / "served.bin");
    if (!server.ready()) {
        std::fprintf(stderr, "the loopback server did not start\n");
        return 1;
    }
    // Checked once; without curl only our figures are gathered and the comparison is skipped.
    const bool with_curl = bench::on_path("curl");

    std::vector<double> ours, theirs, ratios, our_peaks, their_peaks;
    for (int i = 0; i < runs; ++i) {
        // HWM_DRIVES maps c: to the temporary folder, so the child's "c:\ours.bin" is the folder's
        // ours.bin that arrived_whole checks.
        const auto run = bench::run_child({bench::own_executable(), kFetchChildRole, server.url(), "c:\\ours.bin"},
                                          {"HWM_DRIVES=c=" + folder.path().string()});
        if (run.exit_code != 0 || !arrived_whole(folder.path() / "ours.bin", bytes)) {
            std::fprintf(stderr, "our download failed\n");
            return 1;
        }
        // The time covers the whole child process, its start-up included.
        ours.push_back(megabytes / run.seconds);
        our_peaks.push_back(run.peak_rss_mb);
        if (!with_curl) continue;
        const auto other = bench::run_child({"curl", "-s", "-o", (folder.path() / "curl.bin").string(), server.url()});
        if (other.exit_code != 0 || !arrived_whole(folder.path() / "curl.bin", bytes)) {
            std::fprintf(stderr, "the curl download failed\n");
            return 1;
        }
        theirs.push_back(megabytes / other.seconds);
        their_peaks.push_back(other.peak_rss_mb);
        // This pair's ratio; above 1 means ours was faster in this round.
        ratios.push_back(ours.back() / theirs.back());
    }
    std::printf("download of %d MB over loopback, %d runs%s\n", megabytes, runs, with_curl ? " each, alternating" : "");
    std::printf("  ours: %.0f MB/s (median), peak RSS %.1f MB (largest); target <= 30 MB\n", bench::median(ours),
                *std::max_element(our_peaks.begin(), our_peaks.end()));
    if (!with_curl) {
        std::printf("  curl is not installed: no comparison\n");
        return 0;
    }
    std::printf("  curl: %.0f MB/s (median), peak RSS %.1f MB (largest)\n", bench::median(theirs),
                *std::max_element(their_peaks.begin(), their_peaks.end()));
    // Both the median of the pairwise ratios and the ratio of the two medians.
    std::printf("  ratio: %.2f (median of pairs), %.2f (of medians); target >= 0.9\n", bench::median(ratios),
                bench::median(ours) / bench::median(theirs));
    return 0;
}

int fetch_child(const char* url, const char* windows_file) {
    const rt::PathSpace paths = rt::PathSpace::from_environment();
    plat::CurlDownloader downloader(paths);
    // The downloader is declared before api and so outlives it. A return of 0 from
    // URLDownloadToFileA is the only success.
    plat::PosixWinApi api(paths, &downloader);
    return api.URLDownloadToFileA(nullptr, url, windows_file, 0, nullptr) == 0 ? 0 : 1;
}

}  // namespace updater_bench
