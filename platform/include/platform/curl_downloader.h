#pragma once
// Downloads through libcurl: blocking, certificate and host checks on, only
// a complete 200 answer counts, connect and low-speed time-outs, proxies
// from the environment. One libcurl handle serves every download of this
// object, so connections and TLS sessions are reused; use it from one
// thread at a time. Link hwm_platform_internet for it.
#include <memory>

#include "platform/downloader.h"
#include "runtime/path_space.h"

namespace plat {

class CurlSession;

class CurlDownloader : public Downloader {
public:
    explicit CurlDownloader(const rt::PathSpace& paths);
    ~CurlDownloader() override;
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;

    HRESULT download(const char* url, const char* windows_file) override;

private:
    const rt::PathSpace& paths_;
    std::unique_ptr<CurlSession> session_;
};

}  // namespace plat
