// Downloads of PosixWinApi, through the downloader the program gave (none:
// every download fails). There is no cache to drop, so the inherited
// DeleteUrlCacheEntryA stays.
#include "platform/downloader.h"
#include "platform/posix_win_api.h"
#include "posix_win_api_impl.h"

namespace plat {

HRESULT PosixWinApi::URLDownloadToFileA(void*, const char* url, const char* file, DWORD, void*) {
    if (impl_->downloader == nullptr) return INET_E_DOWNLOAD_FAILURE;
    return impl_->downloader->download(url, file);
}

}  // namespace plat
