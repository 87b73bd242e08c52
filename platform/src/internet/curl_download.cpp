#include "curl_download.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "runtime/replacing_file.h"

namespace plat {
namespace {

// Large reads mean few write(2) calls per megabyte; the buffer is libcurl's
// own, so memory stays the same whatever the size of the file.
constexpr long kReceiveBufferBytes = 256 * 1024;
constexpr long kMaxRedirects = 5;

bool curl_ready() {
    // Initialised once and never changed after; libcurl wants it before any
    // thread uses an easy handle.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    return init == CURLE_OK;
}

// The umask without changing it: umask(2) can only be read by setting it,
// which would race with other threads creating files.
mode_t current_umask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
        }
    }
    return 022;
}

// The mode the new file gets: that of the file it replaces, so an
// executable stays executable, else what a newly created file would get.
mode_t mode_for(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 0777;
    return 0644 & ~current_umask();
}

struct BodySink {
    int fd;
    curl_off_t written = 0;
    int error = 0;
};

// Writes straight to the file; returning less than given makes libcurl
// abandon the transfer with a write error.
size_t write_body(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t total = size * count;
    size_t done = 0;
    while (done < total) {
        const ssize_t n = ::write(sink->fd, data + done, total - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            sink->error = errno;
            return 0;
        }
        done += static_cast<size_t>(n);
    }
    sink->written += static_cast<curl_off_t>(total);
    return total;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Redirects from https must stay on https, or a redirect would hand the
// file to a peer whose certificate nobody checked.
const char* redirect_protocols_for(const char* url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return "https";
    if (curl_url_set(parsed.get(), CURLUPART_URL, url, CURLU_GUESS_SCHEME) != CURLUE_OK) {
        return "https";
    }
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "https";
    const bool plain = std::strcmp(scheme, "http") == 0;
    curl_free(scheme);
    return plain ? "http,https" : "https";
}

bool configure(CURL* handle, const char* url, const DownloadSettings& settings, BodySink& sink) {
    const auto ok = [](CURLcode rc) { return rc == CURLE_OK; };
    bool all = ok(curl_easy_setopt(handle, CURLOPT_URL, url)) &&
               ok(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https")) &&
               ok(curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                                   redirect_protocols_for(url))) &&
               ok(curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L)) &&
               ok(curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects)) &&
               ok(curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L)) &&
               ok(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L)) &&
               ok(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L)) &&
               ok(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L)) &&
               ok(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, settings.connect_timeout_s)) &&
               ok(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, settings.low_speed_bytes)) &&
               ok(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, settings.low_speed_time_s)) &&
               ok(curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferBytes)) &&
               ok(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &write_body)) &&
               ok(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink));
    if (all && !settings.ca_bundle.empty()) {
        // The bundle is the whole trust store, not an addition to the system's.
        all = ok(curl_easy_setopt(handle, CURLOPT_CAINFO, settings.ca_bundle.c_str())) &&
              ok(curl_easy_setopt(handle, CURLOPT_CAPATH, static_cast<char*>(nullptr)));
    }
    return all;
}

// A whole 200 answer: libcurl reports a body cut short of its announced
// length as CURLE_PARTIAL_FILE; the length is compared again here so that
// no path through libcurl can hand on a short file as complete.
bool transfer_complete(CURL* handle, CURLcode result, const BodySink& sink) {
    if (result != CURLE_OK || sink.error != 0) return false;
    long status = 0;
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
        return false;
    }
    curl_off_t announced = -1;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK) {
        return false;
    }
    return announced < 0 || announced == sink.written;
}

std::optional<std::string> native_path_of(const rt::PathSpace& paths, const char* windows_file) {
    try {
        return paths.to_native(windows_file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

CurlSession::CurlSession() = default;

CurlSession::~CurlSession() {
    if (handle_ != nullptr) curl_easy_cleanup(handle_);
}

CURL* CurlSession::fresh_handle() {
    if (handle_ != nullptr) {
        // Options back to their defaults; live connections, TLS sessions and
        // the host name cache stay.
        curl_easy_reset(handle_);
        return handle_;
    }
    if (!curl_ready()) return nullptr;
    handle_ = curl_easy_init();
    return handle_;
}

DownloadSettings DownloadSettings::from_environment() {
    DownloadSettings settings;
    if (const char* bundle = std::getenv("HWM_CA_BUNDLE"); bundle != nullptr && *bundle != '\0') {
        settings.ca_bundle = bundle;
    }
    return settings;
}

HRESULT download_to_file(CurlSession& session, const rt::PathSpace& paths, const char* url,
                         const char* windows_file, const DownloadSettings& settings) {
    if (url == nullptr || windows_file == nullptr) return E_FAIL;
    const std::optional<std::string> target = native_path_of(paths, windows_file);
    if (!target) return E_FAIL;
    std::optional<rt::ReplacingFile> temporary = rt::ReplacingFile::beside(*target);
    if (!temporary) return E_FAIL;

    CURL* handle = session.fresh_handle();
    if (handle == nullptr) return INET_E_DOWNLOAD_FAILURE;
    BodySink sink{temporary->fd()};
    if (!configure(handle, url, settings, sink)) return INET_E_DOWNLOAD_FAILURE;
    const CURLcode result = curl_easy_perform(handle);
    if (sink.error != 0) return E_FAIL;
    if (!transfer_complete(handle, result, sink)) return INET_E_DOWNLOAD_FAILURE;

    return temporary->replace(*target, mode_for(*target)) == 0 ? S_OK : E_FAIL;
}

}  // namespace plat
