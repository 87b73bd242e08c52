#include "platform/curl_downloader.h"

#include "curl_download.h"

namespace plat {

CurlDownloader::CurlDownloader(const rt::PathSpace& paths)
    : paths_(paths), session_(std::make_unique<CurlSession>()) {}

CurlDownloader::~CurlDownloader() = default;

// The settings are read on every download, so HWM_CA_BUNDLE set by the
// time of the call counts.
HRESULT CurlDownloader::download(const char* url, const char* windows_file) {
    return download_to_file(*session_, paths_, url, windows_file);
}

}  // namespace plat
