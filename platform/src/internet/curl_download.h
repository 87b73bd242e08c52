#pragma once
// Fetching one address into one file of the path space over libcurl.
// The body streams into a temporary file beside the target; the target is
// replaced only when a whole 200 answer arrived, and is left as it was on
// any failure.
#include <curl/curl.h>

#include <string>

#include "platform/win_api.h"
#include "runtime/path_space.h"

namespace plat {

struct DownloadSettings {
    long connect_timeout_s = 30;
    // A transfer slower than low_speed_bytes per second for low_speed_time_s
    // seconds is abandoned; there is no limit on the whole transfer.
    long low_speed_bytes = 1024;
    long low_speed_time_s = 30;
    // PEM file of the only certificates trusted; empty: libcurl's default
    // trust store.
    std::string ca_bundle;

    // Defaults, with ca_bundle from HWM_CA_BUNDLE when it is set.
    static DownloadSettings from_environment();
};

// One libcurl handle kept from download to download, so that connections,
// TLS sessions and host name answers are reused: an update run's files come
// over one connection. Each download sets every option afresh. For one
// thread at a time.
class CurlSession {
public:
    CurlSession();
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // The handle with every option at its default, made on first use;
    // nullptr when libcurl cannot start.
    CURL* fresh_handle();

private:
    CURL* handle_ = nullptr;
};

// Only http and https addresses are fetched, and redirects (at most 5) are
// followed only to those; a redirect from https may only go to https.
// Returns S_OK when the target now holds the whole body,
// INET_E_DOWNLOAD_FAILURE when the transfer failed (no connection, refused
// certificate, status other than 200, cut-off or stalled body), E_FAIL when
// the target cannot be named or written (unmapped drive, missing folder,
// write error).
HRESULT download_to_file(CurlSession& session, const rt::PathSpace& paths, const char* url,
                         const char* windows_file,
                         const DownloadSettings& settings = DownloadSettings::from_environment());

}  // namespace plat
