#pragma once
// Runs a configured cpp-httplib server on a free loopback port for the
// lifetime of this object.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace curl_test {

class LoopbackServer {
public:
    LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("loopback server: no port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() is a no-op until the loop runs, so wait for it.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_->stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& host, const std::string& path) const {
        return scheme_ + "://" + host + ":" + std::to_string(port_) + path;
    }
    std::string url(const std::string& path) const { return url("127.0.0.1", path); }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace curl_test
