// Downloads through WinHTTP against a loopback server: only a whole 200
// answer replaces the target; after every failure the earlier file is
// intact and no temporary file is left beside it.
#include "platform/winhttp_downloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "loopback_server.h"
#include "testsupport/base/temp_folder.h"

namespace plat {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// The fixture writes this to the target before each test, and each failure case checks that it is
// still there.
const std::string kEarlier = "the earlier file";

// The Content-Length header can differ from the body. Announcing 1000 for the 9 bytes of "only
// part" makes an answer that the server's close cuts short.
std::string answer(const std::string& status, const std::string& body, std::size_t announced) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(announced) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class WinHttpDownload : public ::testing::Test {
protected:
    rt::PathSpace paths = rt::PathSpace::from_environment();
    // Short time-outs keep the stalled case quick.
    WinHttpDownloader downloader{paths, WinHttpTimeouts{.connect_ms = 2000, .receive_ms = 1000}};
    testbase::TempFolder tmp;
    // The target is the only file of tmp at first, so any other entry later is a temporary file
    // left behind.
    std::string target = tmp.write("filelist.htm", kEarlier);

    // Sorted so it can be compared with a fixed list; {"filelist.htm"} alone means nothing was
    // left beside the target.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.root()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(WinHttpDownload, AWhole200AnswerReplacesTheTarget) {
    // The body "a--1\r\nb--2\r\n" is 12 bytes, matching the 12 announced, so the answer is whole.
    LoopbackServer server(answer("200 OK", "a--1\r\nb--2\r\n", 12));
    EXPECT_EQ(downloader.download(server.url("/list/filelist.htm?x=1").c_str(), target.c_str()), S_OK);
    EXPECT_EQ(testbase::read_file(target), "a--1\r\nb--2\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"filelist.htm"});
}

struct FailureCase {
    const char* name;
    std::string answer;
    std::chrono::milliseconds hold;
};

class WinHttpDownloadFailure : public WinHttpDownload, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WinHttpDownloadFailure, LeavesTheEarlierFileIntact) {
    // Each parameter sets the bytes the server sends and how long it keeps the connection open.
    LoopbackServer server(GetParam().answer, GetParam().hold);
    EXPECT_EQ(downloader.download(server.url("/filelist.htm").c_str(), target.c_str()), INET_E_DOWNLOAD_FAILURE);
    EXPECT_EQ(testbase::read_file(target), kEarlier);
    EXPECT_EQ(entries(), std::vector<std::string>{"filelist.htm"});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WinHttpDownloadFailure,
    ::testing::Values(FailureCase{"not_found", answer("404 Not Found", "<html>missing</html>", 20), 0ms},
                      FailureCase{"server_error", answer("500 Internal Server Error", "oops", 4), 0ms},
                      FailureCase{"cut_short", answer("200 OK", "only part", 1000), 0ms},
                      FailureCase{"no_answer", "", 0ms}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinHttpDownload, AStalledAnswerIsGivenUpAfterTheReceiveTimeOut) {
    // Only 12 of the 1000 announced bytes come, and the server holds the connection for 8 s. The
    // download must end on the 1000 ms receive time-out instead.
    LoopbackServer server(answer("200 OK", "then nothing", 1000), 8000ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(downloader.download(server.url("/filelist.htm").c_str(), target.c_str()), INET_E_DOWNLOAD_FAILURE);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 6s);  // not waiting for the server to give up
    EXPECT_EQ(testbase::read_file(target), kEarlier);
    EXPECT_EQ(entries(), std::vector<std::string>{"filelist.htm"});
}

TEST_F(WinHttpDownload, ARefusedConnectionFails) {
    std::string url;
    {
        // Its listener is closed when it leaves this scope, so a connection to the recorded port
        // is refused.
        LoopbackServer closed("");  // its port, free again once it is gone
        url = closed.url("/filelist.htm");
    }
    EXPECT_EQ(downloader.download(url.c_str(), target.c_str()), INET_E_DOWNLOAD_FAILURE);
    EXPECT_EQ(testbase::read_file(target), kEarlier);
}

TEST_F(WinHttpDownload, AnUntrustedCertificateIsRefused) {
    // The server is started by the test run (tls_server.sh) on this port.
    char port[16];
    // The test is skipped when the variable is unset or does not fit the 16-byte buffer, since the
    // call returns 0 in both cases.
    if (GetEnvironmentVariableA("HWM_TLS_PORT", port, sizeof port) == 0) GTEST_SKIP() << "no TLS server";
    const std::string url = std::string("https://127.0.0.1:") + port + "/";
    EXPECT_EQ(downloader.download(url.c_str(), target.c_str()), INET_E_DOWNLOAD_FAILURE);
    EXPECT_EQ(testbase::read_file(target), kEarlier);
    EXPECT_EQ(entries(), std::vector<std::string>{"filelist.htm"});
}

TEST_F(WinHttpDownload, ATargetThatCannotBeWrittenIsEFail) {
    LoopbackServer server(answer("200 OK", "body", 4));
    const std::string in_missing_folder = tmp.root() + "\\none\\file.htm";
    // A target that cannot be written gives E_FAIL, while an address that cannot be parsed is a
    // download failure like a network one.
    EXPECT_EQ(downloader.download(server.url("/f").c_str(), in_missing_folder.c_str()), E_FAIL);
    EXPECT_EQ(downloader.download("not an address", target.c_str()), INET_E_DOWNLOAD_FAILURE);
}

}  // namespace
}  // namespace plat
