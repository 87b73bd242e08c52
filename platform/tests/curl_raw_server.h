#pragma once
// A loopback server that answers every request with fixed bytes, then
// either hangs up or holds the connection open without sending more: the
// answers a real HTTP server library will not produce on purpose.
#include <string>
#include <thread>

namespace curl_test {

class RawResponseServer {
public:
    enum class Then { HangUp, Stall };

    RawResponseServer(std::string response, Then then);
    ~RawResponseServer();
    RawResponseServer(const RawResponseServer&) = delete;
    RawResponseServer& operator=(const RawResponseServer&) = delete;

    int port() const { return port_; }

private:
    void serve();
    void answer(int connection);
    bool wait_readable(int fd);

    std::string response_;
    Then then_;
    int listener_ = -1;
    int stop_pipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

}  // namespace curl_test
