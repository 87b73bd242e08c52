#pragma once
// Downloads through libcurl: blocking, certificate and host checks on, only
// a complete 200 answer counts, connect and low-speed time-outs, proxies
// from the environment. Link hwm_platform_internet for it.
#include "platform/downloader.h"
#include "runtime/path_space.h"

namespace plat {

class CurlDownloader : public Downloader {
public:
    explicit CurlDownloader(const rt::PathSpace& paths) : paths_(paths) {}
    HRESULT download(const char* url, const char* windows_file) override;

private:
    const rt::PathSpace& paths_;
};

}  // namespace plat
