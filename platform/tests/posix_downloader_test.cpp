// URLDownloadToFileA of PosixWinApi: the program's downloader does the
// work; without one, every download fails as a failed transfer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "curl_loopback_server.h"
#include "platform/curl_downloader.h"
#include "platform/posix_win_api.h"
#include "testsupport/base/temp_folder.h"

namespace plat {
namespace {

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
    for (const HRESULT result : {S_OK, INET_E_DOWNLOAD_FAILURE, E_FAIL}) {
        RecordingDownloader downloader(result);
        PosixWinApi api(paths, &downloader);
        EXPECT_EQ(api.URLDownloadToFileA(nullptr, "https://h/a.txt", "c:\\t\\a.txt", 0, nullptr), result);
        EXPECT_EQ(downloader.calls, std::vector<std::string>{"https://h/a.txt -> c:\\t\\a.txt"});
    }
}

TEST(PosixDownload, CurlDownloaderFetchesIntoThePathSpace) {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    auto server = std::make_unique<httplib::Server>();
    server->Get("/list", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("one\r\ntwo\r\n", "text/plain");
    });
    curl_test::LoopbackServer loopback(std::move(server), "http");
    testbase::TempFolder tree;
    const rt::PathSpace paths({{'c', tree.root()}});
    CurlDownloader downloader(paths);
    PosixWinApi api(paths, &downloader);
    EXPECT_EQ(api.URLDownloadToFileA(nullptr, loopback.url("/list").c_str(), "c:\\list.txt", 0, nullptr), S_OK);
    std::ifstream in(tree.path("list.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one\r\ntwo\r\n");
    EXPECT_EQ(api.URLDownloadToFileA(nullptr, loopback.url("/missing").c_str(), "c:\\missing.txt", 0, nullptr),
              INET_E_DOWNLOAD_FAILURE);
}

}  // namespace
}  // namespace plat
