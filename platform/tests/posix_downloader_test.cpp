// URLDownloadToFileA of PosixWinApi: the program's downloader does the
// work; without one, every download fails as a failed transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "curl_loopback_server.h"
#include "platform/curl_downloader.h"
#include "platform/posix_win_api.h"
#include "testsupport/base/temp_folder.h"

namespace plat {
namespace {

// Records each call as "url -> file", with the Windows file name as received, and returns the
// result it was built with.
class RecordingDownloader : public Downloader {
public:
    explicit RecordingDownloader(HRESULT result) : result_(result) {}
    HRESULT download(const char* url, const char* windows_file) override {
        calls.push_back(std::string(url) + " -> " + windows_file);
        return result_;
    }
    std::vector<std::string> calls;

private:
    HRESULT result_;
};

// With no downloader, even a loopback URL fails with INET_E_DOWNLOAD_FAILURE. DeleteUrlCacheEntryA
// still returns 1.
TEST(PosixDownload, WithoutDownloaderEveryDownloadFails) {
    testbase::TempFolder tree;
    const rt::PathSpace paths({{'c', tree.root()}});
    PosixWinApi api(paths);
    EXPECT_EQ(api.URLDownloadToFileA(nullptr, "http://127.0.0.1:1/list", "c:\\list", 0, nullptr),
              INET_E_DOWNLOAD_FAILURE);
    EXPECT_EQ(api.DeleteUrlCacheEntryA("http://127.0.0.1:1/list"), 1);
}

TEST(PosixDownload, DownloaderGetsTheCallAndGivesTheResult) {
    const rt::PathSpace paths({{'c', "/"}});
    // A fresh downloader and api for each result show that the api returns the downloader's result
    // unchanged after exactly one call.
    for (const HRESULT result : {S_OK, INET_E_DOWNLOAD_FAILURE, E_FAIL}) {
        RecordingDownloader downloader(result);
        PosixWinApi api(paths, &downloader);
        EXPECT_EQ(api.URLDownloadToFileA(nullptr, "https://h/a.txt", "c:\\t\\a.txt", 0, nullptr), result);
        EXPECT_EQ(downloader.calls, std::vector<std::string>{"https://h/a.txt -> c:\\t\\a.txt"});
    }
}

// PosixWinApi downloading through libcurl from a loopback server into a
// fresh folder mapped as drive c:.
class CurlDownloads {
public:
    // no_proxy is set for the whole process so that libcurl does not send loopback requests
    // through a proxy named in the environment.
    explicit CurlDownloads(std::unique_ptr<httplib::Server> server) : loopback_(std::move(server), "http") {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    }
    HRESULT fetch(const std::string& path, const std::string& file) {
        return api_.URLDownloadToFileA(nullptr, loopback_.url(path).c_str(), file.c_str(), 16, nullptr);
    }
    // A file of the mapped folder, by its native name.
    std::string read(const std::string& name) const {
        std::ifstream in(tree_.path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(tree_.path(name)); }

private:
    // Members are built in declaration order. paths_ reads tree_, downloader_ reads paths_, and
    // api_ reads both, so reordering them would use members not yet built.
    curl_test::LoopbackServer loopback_;
    testbase::TempFolder tree_;
    rt::PathSpace paths_{{{'c', tree_.root()}}};
    CurlDownloader downloader_{paths_};
    PosixWinApi api_{paths_, &downloader_};
};

// The body keeps its CRLFs byte for byte. "/missing" has no handler, so the server's error answer
// becomes INET_E_DOWNLOAD_FAILURE.
TEST(PosixDownload, CurlDownloaderFetchesIntoThePathSpace) {
    auto server = std::make_unique<httplib::Server>();
    server->Get("/list", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("one\r\ntwo\r\n", "text/plain");
    });
    CurlDownloads downloads(std::move(server));
    EXPECT_EQ(downloads.fetch("/list", "c:\\list.txt"), S_OK);
    EXPECT_EQ(downloads.read("list.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(downloads.fetch("/missing", "c:\\missing.txt"), INET_E_DOWNLOAD_FAILURE);
}

// One downloader keeps its connection: a whole update run's files come
// over one connection. An error answer may cost it, but breaks nothing.
TEST(PosixDownload, CurlDownloaderReusesItsConnection) {
    // The handler runs on the server's threads, so client_ports is guarded by this lock.
    std::mutex lock;
    std::vector<int> client_ports;
    auto server = std::make_unique<httplib::Server>();
    server->Get(R"(/file/(\w+))", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard<std::mutex> guard(lock);
        // The client's port tells the connections apart, since a new connection would come from a
        // new port.
        client_ports.push_back(request.remote_port);
        // "missing" gets a 404 with no body.
        if (request.matches[1] == "missing") {
            response.status = 404;
            return;
        }
        response.set_content("body " + std::string(request.matches[1]), "text/plain");
    });
    CurlDownloads downloads(std::move(server));

    struct Fetch {
        std::string name;
        HRESULT result;
    };
    for (const Fetch& fetch : {Fetch{"one", S_OK}, Fetch{"two", S_OK}, Fetch{"three", S_OK},
                               Fetch{"missing", INET_E_DOWNLOAD_FAILURE}, Fetch{"four", S_OK}}) {
        SCOPED_TRACE(fetch.name);
        EXPECT_EQ(downloads.fetch("/file/" + fetch.name, "c:\\" + fetch.name + ".txt"), fetch.result);
    }
    for (const std::string name : {"one", "two", "three", "four"})
        EXPECT_EQ(downloads.read(name + ".txt"), "body " + name);
    // A failed download leaves no file behind.
    EXPECT_FALSE(downloads.exists("missing.txt"));
    const std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(client_ports.size(), 5u);
    // Only the four requests before the 404 must share a port. The one after it may arrive on a
    // new connection.
    EXPECT_EQ(std::count(client_ports.begin(), client_ports.begin() + 4, client_ports.front()), 4)
        << "a new connection per file";
}

// Names a manifest may hold, each fetched from the address that ends in it:
// the request must name exactly that file.
struct NameCase {
    const char* label;
    std::string name;
    // What the server receives before decoding, for comparison with the name.
    std::string target;  // the request's path as sent on the wire
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class DownloadAddress : public ::testing::TestWithParam<NameCase> {};

TEST_P(DownloadAddress, TheRequestNamesExactlyTheFile) {
    const NameCase& c = GetParam();
    std::mutex lock;
    std::vector<std::string> seen;  // decoded path, then the target as sent
    auto server = std::make_unique<httplib::Server>();
    // ".*" matches any path. `seen` holds the last request, and each test makes only one.
    server->Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard<std::mutex> guard(lock);
        seen = {request.path, request.target};
        response.set_content("body of " + request.path, "application/octet-stream");
    });
    CurlDownloads downloads(std::move(server));

    EXPECT_EQ(downloads.fetch("/2020vezivezeve/" + c.name, "c:\\fetched.bin"), S_OK);

    const std::lock_guard<std::mutex> guard(lock);
    // request.path is the server's decoded path and must equal the name. request.target must show
    // the exact percent-encoding the client sent.
    EXPECT_EQ(seen, (std::vector<std::string>{"/2020vezivezeve/" + c.name, "/2020vezivezeve/" + c.target}));
    EXPECT_EQ(downloads.read("fetched.bin"), "body of /2020vezivezeve/" + c.name);
}

// A blank becomes %20 and '%' becomes %25 even before hex digits, so a%20b is sent as a%2520b. '#'
// and '?' are encoded, and control bytes and bytes above 0x7F become %XX in upper case. Slashes
// and + - _ ~ ( ) ! pass through.
INSTANTIATE_TEST_SUITE_P(
    Names, DownloadAddress,
    ::testing::Values(NameCase{"plain", "readme.txt", "readme.txt"},
                      NameCase{"blank", "Help File.txt", "Help%20File.txt"},
                      NameCase{"percent", "100%.txt", "100%25.txt"},
                      NameCase{"percent_escape_taken_literally", "a%20b.txt", "a%2520b.txt"},
                      NameCase{"hash", "notes#2.txt", "notes%232.txt"},
                      NameCase{"question_mark", "why?.txt", "why%3F.txt"},
                      NameCase{"control_bytes", "tab\tand\x01.txt", "tab%09and%01.txt"},
                      NameCase{"non_ascii", "na\xc3\xafve \xe9.txt", "na%C3%AFve%20%E9.txt"},
                      NameCase{"subfolder_and_safe_marks", "sub/a+b-c_d~e(f)!.txt", "sub/a+b-c_d~e(f)!.txt"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plat
