/*
 * Probes a loopback TCP port by opening a connection and closing it at once. wait_for_listener
 * repeats that probe through wait_until until a connection succeeds or the timeout passes.
 */
#include "tcp_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>


#include "process.h"

namespace e2e {

bool accepts_connections(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

bool wait_for_listener(int port, std::chrono::milliseconds timeout) {
    return wait_until([port] { return accepts_connections(port); }, timeout);
}

}  // namespace e2e
