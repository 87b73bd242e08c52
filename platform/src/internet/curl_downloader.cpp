#include "platform/curl_downloader.h"

#include "curl_download.h"

namespace plat {

// The settings are read on every download, so HWM_CA_BUNDLE set by the
// time of the call counts.
HRESULT CurlDownloader::download(const char* url, const char* windows_file) {
    return download_to_file(paths_, url, windows_file);
}

}  // namespace plat
