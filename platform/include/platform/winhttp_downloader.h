#pragma once
// Downloads through WinHTTP: blocking, certificate checks on, only a
// complete 200 answer counts, connect and receive time-outs, the system's
// proxy settings (the user's, automatic detection and configuration
// scripts included), never redirected from https to http. The body goes to
// a temporary file beside the target, which replaces it only when
// complete. Link hwm_platform_internet for it.
#include "platform/downloader.h"
#include "runtime/path_space.h"

namespace plat {

struct WinHttpTimeouts {
    int connect_ms = 30000;
    // Waiting longer than this for the next part of an answer abandons it.
    int receive_ms = 30000;
};

class WinHttpDownloader : public Downloader {
public:
    explicit WinHttpDownloader(const rt::PathSpace& paths, WinHttpTimeouts timeouts = {})
        : paths_(paths), timeouts_(timeouts) {}
    HRESULT download(const char* url, const char* windows_file) override;

private:
    const rt::PathSpace& paths_;
    WinHttpTimeouts timeouts_;
};

}  // namespace plat
