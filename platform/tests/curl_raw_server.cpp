/*
 * Serves one fixed byte string to each connection on a loopback port, from a thread the
 * constructor starts. The thread waits in poll on both the socket it needs and the read end of a
 * pipe; the destructor writes one byte to that pipe, which ends any wait, lets serve return and
 * lets the join finish. Connections are answered one at a time: the request is read up to its
 * blank line, the response is sent, and the connection is then closed, or held for Stall.
 */
#include "curl_raw_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace curl_test {

RawResponseServer::RawResponseServer(std::string response, Then then)
    : response_(std::move(response)), then_(then) {
    // The pipe exists before the thread starts, so the destructor can always wake it.
    if (::pipe(stop_pipe_) != 0) throw std::runtime_error("pipe");
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0 from the initializer, so the system picks a free one, read back by
    // getsockname below.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("raw server socket");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

RawResponseServer::~RawResponseServer() {
    const char stop = 's';
    (void)!::write(stop_pipe_[1], &stop, 1);
    thread_.join();
    ::close(listener_);
    ::close(stop_pipe_[0]);
    ::close(stop_pipe_[1]);
}

// False when the server is being stopped.
bool RawResponseServer::wait_readable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    // poll is repeated while it reports an error, such as an interrupted call; -1 waits with no
    // time-out.
    while (::poll(fds, 2, -1) < 0) {
    }
    // A stop request wins even when fd is readable at the same time.
    return (fds[1].revents & POLLIN) == 0;
}

void RawResponseServer::serve() {
    while (wait_readable(listener_)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        answer(connection);
        ::close(connection);
    }
}

void RawResponseServer::answer(int connection) {
    std::string request;
    char buffer[4096];
    // Reads until the end of the request headers; any request body is ignored.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!wait_readable(connection)) return;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t sent = 0;
    while (sent < response_.size()) {
        const ssize_t n =
            ::send(connection, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
    if (then_ == Then::Stall) {
        // Hold the connection without a byte more until the client gives up
        // (readable at its end of stream) or the server stops.
        while (wait_readable(connection)) {
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
        }
    }
}

}  // namespace curl_test
