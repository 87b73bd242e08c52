#pragma once
// The loopback updater fetches from a fixed port. Other programs on this
// machine (tests, other benchmarks) may serve on that port too, so the
// benchmark moves into a network of its own, with only a loopback device,
// before it starts its server and its children.
namespace bench {

// True when this process (and every child started after) now has a private
// network; false when it could not get one (no privilege), in which case
// nothing has changed.
bool enter_private_network();

// Whether something accepts connections on 127.0.0.1:`port`.
bool port_in_use(int port);

}  // namespace bench
