#pragma once
// Fetching one address into one file, as URLDownloadToFileA does. A program
// that downloads hands one to PosixWinApi; the others link no network
// library at all.
#include "platform/win_api.h"

namespace plat {

class Downloader {
public:
    virtual ~Downloader() = default;
    // Fetches `url` into `windows_file` (a Windows path). `url` is sent as
    // it stands: URLDownloadToFileA has already escaped what an address may
    // not hold. S_OK only when the
    // whole body of a successful answer arrived, and only then is the file
    // replaced; INET_E_DOWNLOAD_FAILURE when the transfer failed; E_FAIL when
    // the file cannot be named or written.
    virtual HRESULT download(const char* url, const char* windows_file) = 0;
};

}  // namespace plat
