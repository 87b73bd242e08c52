// The internet routines of PosixWinApi: downloads through libcurl, and no
// cache to drop.
#include "curl_download.h"
#include "platform/posix_win_api.h"
#include "posix_win_api_impl.h"

namespace plat {

HRESULT PosixWinApi::URLDownloadToFileA(void*, const char* url, const char* file, DWORD, void*) {
    return download_to_file(impl_->paths, url, file);
}

BOOL PosixWinApi::DeleteUrlCacheEntryA(const char*) { return 1; }

}  // namespace plat
