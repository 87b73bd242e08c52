#pragma once
// What the loopback update server offers (stubs/update_server.cpp): files
// in its folder, the manifest that lists them by size, and the log of the
// requests it answered.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {

// Bytes that differ from file to file and from place to place.
std::string varied_bytes(char seed, std::size_t size);

struct ServedFile {
    std::string name;
    std::string bytes;
};

class UpdateSite {
public:
    // The server's files lie in `folder`, its log beside them.
    explicit UpdateSite(std::filesystem::path folder);

    // Offers `files` and a manifest that lists them, and `listed_only` in
    // the manifest alone (the server answers 404 for them).
    void offer(const std::vector<ServedFile>& files, const std::vector<ServedFile>& listed_only = {}) const;
    // The server program serving this site on loopback `port`.
    Launch server(const std::string& server_program, int port) const;
    // The paths the server was asked for, in order.
    std::vector<std::string> requests() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path log_;
};

}  // namespace e2e
