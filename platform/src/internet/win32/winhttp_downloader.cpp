/*
 * Fetches one http or https address into a file of the path space through WinHTTP. It maps the
 * target to a native path, splits the address into host, port and path, and opens a session with
 * time-outs and a redirect policy. A connection and a GET request follow, with the system's proxy
 * applied. Only a 200 answer leads to creating the replacing file; the body streams in in 64 KiB
 * chunks and is checked against Content-Length before replace(). Network failures return
 * INET_E_DOWNLOAD_FAILURE, and failures to name or write the target return E_FAIL.
 */
#include "platform/winhttp_downloader.h"

namespace {
constexpr plat::HRESULT kOk = plat::S_OK;
constexpr plat::HRESULT kFail = plat::E_FAIL;
constexpr plat::HRESULT kDownloadFailure = plat::INET_E_DOWNLOAD_FAILURE;
}  // namespace

#include <windows.h>
#include <winhttp.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/error.h"
#include "runtime/win32_replacing_file.h"

namespace plat {
namespace {

constexpr ::DWORD kChunk = 64 * 1024;

struct InternetCloser {
    void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

struct GlobalFreer {
    void operator()(wchar_t* text) const { GlobalFree(text); }
};
using GlobalText = std::unique_ptr<wchar_t, GlobalFreer>;

// Converts with the ANSI code page in two passes: the first call returns the wide length, and the
// second fills a string of exactly that length. Empty text returns early because
// MultiByteToWideChar fails on a length of 0.
std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

// The system's proxy for `url`: the user's settings (a configuration
// script, automatic detection, or a named proxy); without them the session
// keeps WinHTTP's own default.
void use_system_proxy(HINTERNET session, HINTERNET request, const std::wstring& url) {
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG user{};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&user)) return;
    // WinHTTP allocates these strings with GlobalAlloc; owning them from here frees them on every
    // return below.
    GlobalText script(user.lpszAutoConfigUrl), proxy(user.lpszProxy), bypass(user.lpszProxyBypass);
    if (user.fAutoDetect || script) {
        WINHTTP_AUTOPROXY_OPTIONS automatic{};
        // A configuration script, when given, is used instead of detection; with only fAutoDetect
        // set, detection goes through DHCP and DNS.
        automatic.dwFlags = script ? WINHTTP_AUTOPROXY_CONFIG_URL : WINHTTP_AUTOPROXY_AUTO_DETECT;
        automatic.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
        automatic.lpszAutoConfigUrl = script.get();
        automatic.fAutoLogonIfChallenged = TRUE;
        WINHTTP_PROXY_INFO found{};
        // When the automatic lookup fails, control falls through to the named proxy, if the user
        // has one.
        if (WinHttpGetProxyForUrl(session, url.c_str(), &automatic, &found)) {
            // The strings in found are owned here so they are freed on return, after the option
            // has been set.
            GlobalText found_proxy(found.lpszProxy), found_bypass(found.lpszProxyBypass);
            WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &found, sizeof found);
            return;
        }
    }
    if (proxy) {
        WINHTTP_PROXY_INFO named{};
        named.dwAccessType = WINHTTP_ACCESS_TYPE_NAMED_PROXY;
        named.lpszProxy = proxy.get();
        named.lpszProxyBypass = bypass.get();
        WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &named, sizeof named);
    }
}

// Sends the request and checks the answer: a 200 whose body may follow.
bool answered_ok(HINTERNET request) {
    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
        return false;
    if (!WinHttpReceiveResponse(request, nullptr)) return false;
    ::DWORD status = 0;
    ::DWORD size = sizeof status;
    // WINHTTP_QUERY_FLAG_NUMBER delivers the status as a DWORD rather than as text, so size is
    // that of a DWORD.
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return false;
    return status == 200;
}

// The announced length of the body, when the answer gives one.
std::optional<unsigned long long> content_length(HINTERNET request) {
    // Thirty-two wide characters hold any decimal 64-bit length; size is in bytes, as
    // WinHttpQueryHeaders counts. With no header, nothing is returned and the length goes
    // unchecked.
    wchar_t text[32];
    ::DWORD size = sizeof text;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                             WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    return std::wcstoull(text, nullptr, 10);
}

enum class Received { Complete, TransferFailed, WriteFailed };

// The body into `file`; a body shorter than announced is a failed transfer.
Received receive_body(HINTERNET request, rt::Win32ReplacingFile& file) {
    const auto announced = content_length(request);
    auto buffer = std::make_unique<char[]>(kChunk);
    unsigned long long total = 0;
    for (;;) {
        ::DWORD got = 0;
        // A failed read, such as a receive time-out, abandons the body; a read of 0 bytes marks
        // its end.
        if (!WinHttpReadData(request, buffer.get(), kChunk, &got)) return Received::TransferFailed;
        if (got == 0) break;
        if (file.write(buffer.get(), got) != 0) return Received::WriteFailed;
        total += got;
    }
    // For example, 1000 bytes announced but a connection closed after 600 gives a total of 600, so
    // the file is never put in place.
    if (announced && total != *announced) return Received::TransferFailed;
    return Received::Complete;
}

}  // namespace

HRESULT WinHttpDownloader::download(const char* url, const char* windows_file) {
    if (url == nullptr || windows_file == nullptr) return kFail;
    std::string target;
    // to_native reports an unmappable path by throwing, which becomes E_FAIL before any network
    // work.
    try {
        target = paths_.to_native(windows_file);
    } catch (const rt::RuntimeError&) {
        return kFail;
    }

    const std::wstring address = wide(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // Lengths of -1 with null pointers make WinHttpCrackUrl point into address rather than copy,
    // so host and path are built from address while it is alive.
    parts.dwHostNameLength = static_cast<::DWORD>(-1);
    parts.dwUrlPathLength = static_cast<::DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<::DWORD>(-1);
    if (!WinHttpCrackUrl(address.c_str(), 0, 0, &parts)) return kDownloadFailure;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return kDownloadFailure;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The query part is appended to the path, so the request carries it unchanged.
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    // WINHTTP_ACCESS_TYPE_DEFAULT_PROXY is what a request keeps when use_system_proxy finds no
    // user settings.
    Internet session(WinHttpOpen(L"Hollowmere-Update/1.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                 WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return kDownloadFailure;
    // Name resolution keeps its default; connect, send and receive are bounded.
    WinHttpSetTimeouts(session.get(), 0, timeouts_.connect_ms, timeouts_.receive_ms, timeouts_.receive_ms);
    ::DWORD redirects = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    // Under this policy, redirects are followed except from https to http.
    WinHttpSetOption(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof redirects);

    Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return kDownloadFailure;
    // https turns on TLS; WINHTTP_FLAG_REFRESH asks caches for a fresh copy.
    const ::DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    Internet request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                        WINHTTP_DEFAULT_ACCEPT_TYPES, secure | WINHTTP_FLAG_REFRESH));
    if (!request) return kDownloadFailure;
    // The proxy is set on the request rather than the session, and the lookup uses the full
    // address.
    use_system_proxy(session.get(), request.get(), address);

    if (!answered_ok(request.get())) return kDownloadFailure;
    // The file is created only after a 200 answer, so a refused request leaves no temporary file.
    std::optional<rt::Win32ReplacingFile> file = rt::Win32ReplacingFile::create(target);
    if (!file) return kFail;
    switch (receive_body(request.get(), *file)) {
        case Received::TransferFailed: return kDownloadFailure;
        case Received::WriteFailed: return kFail;
        case Received::Complete: break;
    }
    // Only here can the target change; a nonzero result from replace() yields E_FAIL.
    return file->replace() == 0 ? kOk : kFail;
}

}  // namespace plat
