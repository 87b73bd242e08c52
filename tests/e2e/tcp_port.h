#pragma once
// Whether something accepts connections on a loopback port.
#include <chrono>

namespace e2e {

bool accepts_connections(int port);
// True once something accepts connections on 127.0.0.1:`port` within `timeout`.
bool wait_for_listener(int port, std::chrono::milliseconds timeout);

}  // namespace e2e
