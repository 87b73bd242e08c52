/*
 * Binding to port 0 lets the system choose a free loopback port, which getsockname reads back for
 * url(). A single thread then serves exactly one connection, and the destructor stops it. The
 * manual-reset event done_ is shared between serve() and the destructor. Setting that event cuts a
 * hold short. Closing the listener makes an accept that is still waiting return INVALID_SOCKET, so
 * join() returns even when no client ever connected.
 */
#pragma once
// A one-answer web server on the loopback interface, for the download tests:
// it reads one request, writes the scripted bytes, optionally holds the
// connection open for a while (until the server goes), then closes it.
#include <winsock2.h>

#include <chrono>
#include <string>
#include <thread>

namespace plat::testing {

class LoopbackServer {
public:
    LoopbackServer(std::string answer, std::chrono::milliseconds hold = std::chrono::milliseconds(0))
        : answer_(std::move(answer)), hold_(hold) {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        // Value-initialised, so sin_port is 0 and bind takes any free port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        int length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // A backlog of one, since serve() accepts a single connection.
        listen(listener_, 1);
        // Started last, once listener_ and port_ are set; done_ is already made by its member
        // initialiser before the body runs.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The event is manual-reset, so it stays signalled even if serve() reaches its wait only
        // after this.
        SetEvent(done_);  // ends a hold early
        closesocket(listener_);
        thread_.join();
        CloseHandle(done_);
        WSACleanup();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void serve() {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) return;
        std::string request;
        char buffer[4096];
        // Reads only up to the blank line that ends the headers; a request body is never read, and
        // a client that closes early ends the loop with what came.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        send(client, answer_.data(), static_cast<int>(answer_.size()), 0);
        // A hold of 0 returns at once, so the connection closes right after the answer.
        WaitForSingleObject(done_, static_cast<DWORD>(hold_.count()));
        closesocket(client);
    }

    std::string answer_;
    std::chrono::milliseconds hold_;
    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    ::HANDLE done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread thread_;
};

}  // namespace plat::testing
