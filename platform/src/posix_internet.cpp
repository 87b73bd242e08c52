// The internet routines of PosixWinApi: downloads through the downloader the
// program gave (none: every download fails), and no cache to drop.
#include "platform/downloader.h"
#include "platform/posix_win_api.h"
#include "posix_win_api_impl.h"

namespace plat {

HRESULT PosixWinApi::URLDownloadToFileA(void*, const char* url, const char* file, DWORD, void*) {
    if (impl_->downloader == nullptr) return INET_E_DOWNLOAD_FAILURE;
    return impl_->downloader->download(url, file);
}

BOOL PosixWinApi::DeleteUrlCacheEntryA(const char*) { return 1; }

}  // namespace plat
