/*
 * Tests download_to_file end to end against real HTTP and HTTPS servers on loopback, against a raw
 * socket server that sends cut-off, stalled or unusual answers, and against target paths and file
 * limits that make writing fail. Each fixture maps a fresh temporary folder as drive c: that
 * already holds c:\target.bin with known contents. A case passes when the result code matches and
 * the target holds either the whole new body or its previous contents, with no other file left in
 * the folder. Server cases are parameter tables whose names become the test names.
 */
#include "curl_download.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "curl_loopback_server.h"
#include "curl_raw_server.h"
#include "curl_test_certificate.h"
#include "testsupport/base/environment.h"
#include "testsupport/base/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using plat::download_to_file;
using plat::DownloadSettings;
using plat::E_FAIL;
using plat::HRESULT;
using plat::INET_E_DOWNLOAD_FAILURE;
using plat::S_OK;
using testbase::read_file;
using testbase::write_file;

// The target's starting contents, so an untouched target can be told apart from an empty or partly
// written one.
const std::string kPrevious = "previous contents\r\n";

// Several receive buffers long, an odd size, every byte value.
const std::string& payload() {
    // Built once, on first use, from a fixed seed, so every handler and every check sees the same
    // bytes.
    static const std::string bytes = [] {
        std::mt19937 generator(7);
        // 3 MiB plus 17 bytes, an odd length, so a dropped or doubled last piece changes the size.
        std::string made(3 * 1024 * 1024 + 17, '\0');
        for (char& c : made) c = static_cast<char>(generator());
        return made;
    }();
    return bytes;
}

// Sorted so that comparing with an expected list does not depend on directory order.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A port on which nothing listens: bound, then released.
int closed_port() {
    // Binding to port 0 lets the system pick a free port, which getsockname reads back; once the
    // socket is closed nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Only the test certificate is trusted, with time-outs short enough that a
// stalled server fails the download within seconds.
DownloadSettings quick_settings(const std::string& ca_bundle = {}) {
    DownloadSettings settings;
    // These limits are what end the stall cases, which must finish within the 10 seconds that
    // AcceptsOnlyAWholeBody allows.
    settings.connect_timeout_s = 5;
    settings.low_speed_bytes = 1024;
    settings.low_speed_time_s = 1;
    settings.ca_bundle = ca_bundle;
    return settings;
}

// A fresh folder mapped as drive c: that already holds c:\target.bin.
class DownloadFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment must not take loopback requests away.
        environment_.set("no_proxy", "127.0.0.1,localhost");
        // Every test starts with the target present, so each failure case can check that it was
        // left as it was.
        write_file(target(), kPrevious);
    }

    fs::path target() const { return drive_ / "target.bin"; }
    // Only c is mapped, to the temporary folder, so c:\target.bin resolves inside it and any other
    // drive letter, such as q:, has no mapping.
    rt::PathSpace paths() const { return rt::PathSpace({{'c', drive_.string()}}); }

    HRESULT download(const std::string& url, const DownloadSettings& settings) {
        return download_to_file(session_, paths(), url.c_str(), "c:\\target.bin", settings);
    }

    // Checking the folder listing as well makes a temporary file left behind by a failed download
    // fail the test.
    void expect_target_untouched() {
        EXPECT_EQ(read_file(target()), kPrevious);
        EXPECT_EQ(names_in(drive_), std::vector<std::string>{"target.bin"}) << "temporary left";
    }

    testbase::ScopedEnvironment environment_;
    // One session for every download of a test, as a run uses it.
    plat::CurlSession session_;
    // Declared before root_ and drive_, which are initialised from it; members initialise in
    // declaration order, so moving it below them would use it before it exists.
    testbase::TempFolder temp_{"curl-download"};
    fs::path root_ = temp_.root();
    fs::path drive_ = temp_.make_folder("c");
};

// --- answers of real HTTP and HTTPS servers

enum class Server { Http, Https, HttpsByName };
enum class Trust { DefaultStore, TestCertificate };
enum class Outcome { Payload, EmptyFile, Untouched };

struct ServerCase {
    const char* name;
    Server server;
    const char* path;
    Trust trust;
    HRESULT result;
    Outcome outcome;
};

void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.name; }

class DownloadFromServers : public DownloadFolder,
                            public ::testing::WithParamInterface<ServerCase> {
protected:
    // The plain server starts before the HTTPS one because the /to-http redirect needs the plain
    // server's URL, which exists only once it has a port.
    void SetUp() override {
        DownloadFolder::SetUp();
        write_file(root_ / "secret", "not for the network\n");
        http_ = std::make_unique<curl_test::LoopbackServer>(http_routes(), "http");
        const auto certificate =
            curl_test::make_self_signed_certificate("localhost", "IP:127.0.0.1,DNS:localhost");
        bundle_ = root_ / "trusted.pem";
        write_file(bundle_, certificate.certificate_pem());
        auto https = std::make_unique<httplib::SSLServer>(certificate.certificate.get(),
                                                          certificate.key.get());
        // A fatal failure here skips the test body, so the cases never run against an unusable
        // HTTPS server.
        ASSERT_TRUE(https->is_valid());
        https->Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(payload(), "application/octet-stream");
        });
        const std::string plain_file = http_->url("/file");
        https->Get("/to-http", [plain_file](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain_file);
        });
        https_ = std::make_unique<curl_test::LoopbackServer>(std::move(https), "https");
    }
    // Stops both server threads, HTTPS first, before the fixture and its temporary folder go away.
    void TearDown() override {
        https_.reset();
        http_.reset();
    }

    std::unique_ptr<httplib::Server> http_routes() const {
        auto server = std::make_unique<httplib::Server>();
        server->Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(payload(), "application/octet-stream");
        });
        server->Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // offset is how much has been sent so far, and done() ends the stream once it reaches
            // the payload size: 3145745 bytes go out as 48 pieces of 65536 and a last piece of 17.
            res.set_chunked_content_provider(
                "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                    if (offset >= payload().size()) {
                        sink.done();
                        return true;
                    }
                    const size_t piece = std::min<size_t>(65536, payload().size() - offset);
                    return sink.write(payload().data() + offset, piece);
                });
        });
        server->Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "application/octet-stream");
        });
        server->Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/file");
        });
        // Counts hops down, so /hop/5 redirects five times before answering and /hop/6 six times;
        // the table expects five to succeed and six to fail.
        server->Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content(payload(), "application/octet-stream");
            } else {
                res.set_redirect("/hop/" + std::to_string(left - 1));
            }
        });
        // Makes a handler that answers with the given status; 204 gets no body because that status
        // carries none.
        const auto status = [](int code) {
            return [code](const httplib::Request&, httplib::Response& res) {
                res.status = code;
                if (code != 204) res.set_content("an error page", "text/plain");
            };
        };
        server->Get("/missing", status(404));
        server->Get("/forbidden", status(403));
        server->Get("/error", status(500));
        server->Get("/no-content", status(204));
        // A redirect from HTTP to a file: URL that names the local secret.
        const std::string secret = "file://" + (root_ / "secret").string();
        server->Get("/to-file-scheme", [secret](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(secret);
        });
        return server;
    }

    // Https and HttpsByName reach the same server, by address and by the name localhost.
    std::string url_of(const ServerCase& c) const {
        switch (c.server) {
            case Server::Http: return http_->url(c.path);
            case Server::Https: return https_->url(c.path);
            case Server::HttpsByName: return https_->url("localhost", c.path);
        }
        return {};
    }

    fs::path bundle_;
    std::unique_ptr<curl_test::LoopbackServer> http_;
    std::unique_ptr<curl_test::LoopbackServer> https_;
};

TEST_P(DownloadFromServers, ReplacesTheTargetOnlyWithAWholeSuccessfulAnswer) {
    const ServerCase& c = GetParam();
    const DownloadSettings settings =
        quick_settings(c.trust == Trust::TestCertificate ? bundle_.string() : std::string());

    EXPECT_EQ(download(url_of(c), settings), c.result);

    switch (c.outcome) {
        case Outcome::Payload: EXPECT_TRUE(read_file(target()) == payload()); break;
        case Outcome::EmptyFile: EXPECT_EQ(read_file(target()), ""); break;
        case Outcome::Untouched: expect_target_untouched(); break;
    }
    // Successful cases must also leave no temporary file beside the target;
    // expect_target_untouched already checks this for Untouched.
    if (c.outcome != Outcome::Untouched) {
        EXPECT_EQ(names_in(drive_), std::vector<std::string>{"target.bin"});
    }
}

constexpr HRESULT kFailed = INET_E_DOWNLOAD_FAILURE;

// The last argument names each instance after its case, so a failure reads as, for example,
// Answers/DownloadFromServers.ReplacesTheTargetOnlyWithAWholeSuccessfulAnswer/plain.
INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadFromServers,
    ::testing::Values(
        ServerCase{"plain", Server::Http, "/file", Trust::DefaultStore, S_OK, Outcome::Payload},
        ServerCase{"chunked", Server::Http, "/chunked", Trust::DefaultStore, S_OK,
                   Outcome::Payload},
        ServerCase{"empty_body", Server::Http, "/empty", Trust::DefaultStore, S_OK,
                   Outcome::EmptyFile},
        ServerCase{"redirected", Server::Http, "/redirect", Trust::DefaultStore, S_OK,
                   Outcome::Payload},
        ServerCase{"five_redirects", Server::Http, "/hop/5", Trust::DefaultStore, S_OK,
                   Outcome::Payload},
        ServerCase{"six_redirects", Server::Http, "/hop/6", Trust::DefaultStore, kFailed,
                   Outcome::Untouched},
        ServerCase{"not_found", Server::Http, "/missing", Trust::DefaultStore, kFailed,
                   Outcome::Untouched},
        ServerCase{"forbidden", Server::Http, "/forbidden", Trust::DefaultStore, kFailed,
                   Outcome::Untouched},
        ServerCase{"server_error", Server::Http, "/error", Trust::DefaultStore, kFailed,
                   Outcome::Untouched},
        ServerCase{"no_content", Server::Http, "/no-content", Trust::DefaultStore, kFailed,
                   Outcome::Untouched},
        ServerCase{"redirect_to_local_file", Server::Http, "/to-file-scheme",
                   Trust::DefaultStore, kFailed, Outcome::Untouched},
        ServerCase{"https_trusted_certificate", Server::Https, "/file", Trust::TestCertificate,
                   S_OK, Outcome::Payload},
        ServerCase{"https_by_host_name", Server::HttpsByName, "/file", Trust::TestCertificate,
                   S_OK, Outcome::Payload},
        ServerCase{"https_untrusted_certificate", Server::Https, "/file", Trust::DefaultStore,
                   kFailed, Outcome::Untouched},
        ServerCase{"https_redirect_to_http", Server::Https, "/to-http", Trust::TestCertificate,
                   kFailed, Outcome::Untouched}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadFolder, RefusesACertificateIssuedForAnotherHost) {
    const auto certificate =
        curl_test::make_self_signed_certificate("elsewhere.example", "DNS:elsewhere.example");
    const fs::path bundle = root_ / "trusted.pem";
    write_file(bundle, certificate.certificate_pem());
    auto https =
        std::make_unique<httplib::SSLServer>(certificate.certificate.get(), certificate.key.get());
    https->Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(payload(), "application/octet-stream");
    });
    curl_test::LoopbackServer server(std::move(https), "https");

    EXPECT_EQ(download(server.url("/file"), quick_settings(bundle.string())), kFailed);
    expect_target_untouched();
}

TEST_F(DownloadFolder, RefusesAddressesItMustNotFetch) {
    write_file(root_ / "secret", "not for the network\n");
    const std::string port = std::to_string(closed_port());
    // A refused connection, two schemes other than HTTP and HTTPS, and an empty address must each
    // fail with the download failure code and leave the target as it was.
    const std::vector<std::string> addresses = {
        "http://127.0.0.1:" + port + "/file",  // connection refused
        "file://" + (root_ / "secret").string(),
        "ftp://127.0.0.1:" + port + "/file",
        "",
    };
    for (const std::string& address : addresses) {
        // Adds the current address to any failure reported inside the loop.
        SCOPED_TRACE(address);
        EXPECT_EQ(download(address, quick_settings()), kFailed);
        expect_target_untouched();
    }
}

// --- answers no well-behaved server sends: cut off, stalled, partial

struct RawCase {
    const char* name;
    std::string response;
    curl_test::RawResponseServer::Then then;
    HRESULT result;
    const char* body;  // the target afterwards; nullptr: untouched
};

// Appends the blank line that ends an HTTP header block; callers put CRLFs between their own
// fields.
std::string headers(const std::string& status_and_fields) {
    return "HTTP/1.1 " + status_and_fields + "\r\n\r\n";
}

void PrintTo(const RawCase& c, std::ostream* out) { *out << c.name; }

class DownloadRawAnswer : public DownloadFolder, public ::testing::WithParamInterface<RawCase> {};

TEST_P(DownloadRawAnswer, AcceptsOnlyAWholeBody) {
    const RawCase& c = GetParam();
    // A new server for each case, answering with that case's bytes and then hanging up or
    // stalling.
    curl_test::RawResponseServer server(c.response, c.then);
    const auto started = std::chrono::steady_clock::now();

    EXPECT_EQ(download("http://127.0.0.1:" + std::to_string(server.port()) + "/file",
                       quick_settings()),
              c.result);

    // The stall cases must end through the download's own limits rather than hang, and this bound
    // fails them if they do not.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    if (c.body == nullptr) {
        expect_target_untouched();
    } else {
        EXPECT_EQ(read_file(target()), c.body);
        EXPECT_EQ(names_in(drive_), std::vector<std::string>{"target.bin"});
    }
}

using Then = curl_test::RawResponseServer::Then;
// 1000 bytes, which is 3e8 in hexadecimal, the chunk size that cut_off_before_last_chunk
// announces.
const std::string kKilobyte(1000, 'x');

// cut_off_inside_a_chunk announces a chunk of hex 8000 bytes but sends only 1000;
// cut_off_before_last_chunk sends one whole 1000-byte chunk but never the zero-length chunk that
// ends the body. A 206 answer is refused even though its body is complete.
INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadRawAnswer,
    ::testing::Values(
        RawCase{"whole_body", headers("200 OK\r\nContent-Length: 10") + "0123456789",
                Then::HangUp, S_OK, "0123456789"},
        RawCase{"body_ends_at_close_without_length",
                headers("200 OK\r\nConnection: close") + "0123456789", Then::HangUp, S_OK,
                "0123456789"},
        RawCase{"cut_off_before_announced_length",
                headers("200 OK\r\nContent-Length: 100000") + kKilobyte, Then::HangUp, kFailed,
                nullptr},
        RawCase{"cut_off_inside_a_chunk",
                headers("200 OK\r\nTransfer-Encoding: chunked") + "8000\r\n" + kKilobyte,
                Then::HangUp, kFailed, nullptr},
        RawCase{"cut_off_before_last_chunk",
                headers("200 OK\r\nTransfer-Encoding: chunked") + "3e8\r\n" + kKilobyte + "\r\n",
                Then::HangUp, kFailed, nullptr},
        RawCase{"stalled_inside_body", headers("200 OK\r\nContent-Length: 100000") + kKilobyte,
                Then::Stall, kFailed, nullptr},
        RawCase{"stalled_after_headers", headers("200 OK\r\nContent-Length: 100000"),
                Then::Stall, kFailed, nullptr},
        RawCase{"partial_content_status",
                headers("206 Partial Content\r\nContent-Range: bytes 0-9/20\r\n"
                        "Content-Length: 10") +
                    "0123456789",
                Then::HangUp, kFailed, nullptr}),
    [](const ::testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

// --- the target file and its folder

TEST_F(DownloadFolder, FailsWhenTheTargetCannotBeNamedOrItsFolderIsMissing) {
    // Each target fails with E_FAIL rather than the network failure code: a missing folder, a
    // drive letter with no mapping, and a path that names only the drive's root.
    curl_test::RawResponseServer server(headers("200 OK\r\nContent-Length: 2") + "ok",
                                        Then::HangUp);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/file";
    for (const char* file : {"c:\\absent\\target.bin", "q:\\target.bin", "c:\\"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(download_to_file(session_, paths(), url.c_str(), file, quick_settings()), E_FAIL);
        expect_target_untouched();
    }
}

// Restores the file size limit and the SIGXFSZ disposition it changes.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, so going past the limit makes the write fail instead of ending the
    // test process; the old handler and limit are kept for the destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        // Only the soft limit changes, so the destructor can raise it back again.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST_F(DownloadFolder, AWriteErrorLeavesTheTargetAsItWas) {
    curl_test::LoopbackServer server(
        [] {
            auto s = std::make_unique<httplib::Server>();
            s->Get("/file", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(payload(), "application/octet-stream");
            });
            return s;
        }(),
        "http");
    HRESULT result;
    {
        // The limit holds only inside this block: 64 KiB lets the write of the 3 MiB payload start
        // and then fail partway, and it is lifted before the checks below.
        const FileSizeLimit limit(64 * 1024);
        result = download(server.url("/file"), quick_settings());
    }
    // A local write failure gives E_FAIL, unlike the network failure code.
    EXPECT_EQ(result, E_FAIL);
    expect_target_untouched();
}

class Umask {
public:
    // umask returns the previous mask, which is kept so the destructor can restore it.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST_F(DownloadFolder, TheNewFileKeepsTheModeOfTheOneItReplaces) {
    curl_test::RawResponseServer server(headers("200 OK\r\nContent-Length: 2") + "ok",
                                        Then::HangUp);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/file";
    struct ModeCase {
        int existing;  // -1: no file yet
        mode_t umask;
        mode_t expected;
    };
    // An existing file's mode carries over whatever the umask is; a new file gets 0666 masked by
    // the umask, so 0666 & ~022 = 0644 and 0666 & ~027 = 0640.
    for (const ModeCase& c : {ModeCase{0755, 022, 0755}, ModeCase{0600, 022, 0600},
                              ModeCase{-1, 022, 0644}, ModeCase{-1, 027, 0640}}) {
        SCOPED_TRACE(c.existing);
        SCOPED_TRACE(c.umask);
        // Removed in every round so that the -1 cases really create the file.
        fs::remove(target());
        if (c.existing >= 0) {
            write_file(target(), kPrevious);
            ::chmod(target().c_str(), static_cast<mode_t>(c.existing));
        }
        // Set after the old file is prepared, so only the download's file creation sees this mask.
        const Umask mask(c.umask);

        ASSERT_EQ(download(url, quick_settings()), S_OK);

        struct stat st {};
        ASSERT_EQ(::stat(target().c_str(), &st), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(read_file(target()), "ok");
    }
}

TEST(DownloadSettings, TrustsTheBundleNamedInTheEnvironment) {
    testbase::ScopedEnvironment environment;
    // from_environment must take ca_bundle from this variable, and give an empty bundle once it is
    // unset.
    environment.set("HWM_CA_BUNDLE", "our-ca.pem");
    EXPECT_EQ(DownloadSettings::from_environment().ca_bundle, "our-ca.pem");
    environment.unset("HWM_CA_BUNDLE");
    EXPECT_EQ(DownloadSettings::from_environment().ca_bundle, "");
}

}  // namespace
