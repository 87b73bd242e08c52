// The update server on loopback: serves the files of a folder over plain
// HTTP and appends one line per request ("GET /path 200") to a log file.
// Usage: e2e_update_server <folder> <port> <request log>
#include <httplib.h>
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: e2e_update_server <folder> <port> <request log>\n";
        return 2;
    }
    // Ends with the test that started it, however that ends, so the port
    // is free for the next one.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::string folder = argv[1];
    const int port = std::stoi(argv[2]);
    const std::string log_path = argv[3];

    httplib::Server server;
    if (!server.set_mount_point("/", folder)) {
        std::cerr << "e2e_update_server: cannot serve " << folder << "\n";
        return 1;
    }
    std::mutex log_mutex;
    server.set_logger([&](const httplib::Request& request, const httplib::Response& response) {
        std::lock_guard lock(log_mutex);
        std::ofstream log(log_path, std::ios::app);
        log << request.method << ' ' << request.path << ' ' << response.status << '\n';
    });
    if (!server.listen("127.0.0.1", port)) {
        std::cerr << "e2e_update_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    return 0;
}
