#pragma once
// Where the updater fetches from: the manifest, the updated files and the
// setup program. The defaults come from the build settings; tests and the
// loopback build name other hosts.
#include <string>

namespace updater {

struct UpdateServer {
    std::string filelisturl;    // the manifest
    std::string updatebaseurl;  // followed by a manifest name: one updated file
    std::string setupurl;       // the full setup program, handed to webrelay.exe

    // The addresses on the given hosts. The setup program always comes over
    // HTTPS: it is run after download, so its source must be authenticated.
    static UpdateServer for_hosts(const std::string& scheme, const std::string& manifest_host,
                                  const std::string& files_host);
    // The hosts and scheme this build was configured with.
    static UpdateServer from_build_settings();
};

}  // namespace updater
