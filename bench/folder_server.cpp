/*
 * Serves the folder at the root on a loopback port from its own thread. The logger counts each
 * answered request, and ready_ is set only once the server runs.
 */
#include "folder_server.h"

#include <chrono>

namespace bench {

FolderServer::FolderServer(const std::filesystem::path& folder, int port) {
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(1 << 30);
    server_.set_logger([this](const httplib::Request&, const httplib::Response&) { ++answered_; });
    if (!server_.set_mount_point("/", folder.string()) || !server_.bind_to_port("127.0.0.1", port)) return;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ready_ = true;
}

FolderServer::~FolderServer() {
    server_.stop();
    // When mounting or binding failed, no thread was started.
    if (thread_.joinable()) thread_.join();
}

}  // namespace bench
