#pragma once
// A web server on loopback serving the files of a folder, as an update
// server would: connections kept open, no delayed small writes, so the
// server is never what a client waits for.
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace bench {

class FolderServer {
public:
    FolderServer(const std::filesystem::path& folder, int port);
    ~FolderServer();
    FolderServer(const FolderServer&) = delete;
    FolderServer& operator=(const FolderServer&) = delete;

    bool ready() const { return ready_; }
    // Requests answered so far.
    long answered() const { return answered_; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<long> answered_{0};
    bool ready_ = false;
};

}  // namespace bench
