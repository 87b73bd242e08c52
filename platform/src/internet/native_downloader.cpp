/*
 * Makes the libcurl downloader the native one for a path space.
 */
#include "platform/curl_downloader.h"
#include "platform/native_downloader.h"

namespace plat {

std::unique_ptr<Downloader> native_downloader(const rt::PathSpace& paths) {
    return std::make_unique<CurlDownloader>(paths);
}

}  // namespace plat
