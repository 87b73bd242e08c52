// Downloads of PosixWinApi, through the downloader the program gave (none:
// every download fails). There is no cache to drop, so the inherited
// DeleteUrlCacheEntryA stays.
#include "download_address.h"
#include "platform/downloader.h"
#include "platform/posix_win_api.h"
#include "posix_win_api_impl.h"

namespace plat {

HRESULT PosixWinApi::URLDownloadToFileA(void*, const char* url, const char* file, DWORD, void*) {
    if (impl_->downloader == nullptr) return INET_E_DOWNLOAD_FAILURE;
    if (url == nullptr) return impl_->downloader->download(url, file);
    // As the platform's routine does, the address is made one that can be
    // sent: a file name with a blank is still fetched.
    return impl_->downloader->download(address_as_sent(url).c_str(), file);
}

}  // namespace plat
