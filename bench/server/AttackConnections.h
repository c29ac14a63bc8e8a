// Hostile connections held open against a listener for as long as the object lives: idle ones,
// slowloris heads (a header line a second, never the end) and endless headers (as fast as the
// socket takes them). One the server closes is opened again at once, so the count stays; each
// loopback source address carries at most 100, as if they came from many machines.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class AttackConnections {
public:
    enum class Kind { Idle, Slowloris, Endless };

    AttackConnections(int port, int idle, int slowloris, int endless) : port_(port) {
        int index = 0;
        for (auto [kind, count] :
             {std::pair{Kind::Idle, idle}, {Kind::Slowloris, slowloris}, {Kind::Endless, endless}}) {
            for (int i = 0; i < count; ++i) sockets_.push_back({kind, -1, index++});
        }
        if (!sockets_.empty()) worker_ = std::thread([this] { Run(); });
    }
    ~AttackConnections() {
        stop_ = true;
        if (worker_.joinable()) worker_.join();
        for (Socket& s : sockets_) {
            if (s.fd >= 0) ::close(s.fd);
        }
    }

    // Waits until every one has been open at once, or `limit` passed.
    void WaitUntilOpen(std::chrono::seconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (openNow_ < static_cast<int>(sockets_.size()) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string Summary() const {
        char text[160];
        const long first = static_cast<long>(sockets_.size());
        std::snprintf(text, sizeof text, "attackers=%zu open_min=%d reopened=%ld", sockets_.size(),
                      openMin_.load() == (1 << 30) ? -1 : openMin_.load(), std::max(0L, reopened_.load() - first));
        return text;
    }

private:
    struct Socket {
        Kind kind;
        int fd;
        int index;
        std::chrono::steady_clock::time_point lastLine{};
    };

    bool Open(Socket& s) {
        s.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s.fd < 0) return false;
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl((127u << 24) | (1u << 8) | static_cast<unsigned>(2 + s.index / 100));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port_));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(s.fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            ::connect(s.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(s.fd);
            s.fd = -1;
            return false;
        }
        ::fcntl(s.fd, F_SETFL, O_NONBLOCK);
        if (s.kind != Kind::Idle) Send(s, "GET /healthz HTTP/1.1\r\nHost: x\r\n");
        s.lastLine = std::chrono::steady_clock::now();
        return true;
    }

    void Send(Socket& s, const std::string& text) {
        if (::send(s.fd, text.data(), text.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN) Close(s);
    }

    void Close(Socket& s) {
        if (s.fd >= 0) ::close(s.fd);
        s.fd = -1;
    }

    void Run() {
        const std::string endlessLine = "X-Endless: " + std::string(1000, 'e') + "\r\n";
        while (!stop_) {
            auto now = std::chrono::steady_clock::now();
            int open = 0;
            for (Socket& s : sockets_) {
                if (s.fd >= 0) {
                    // Whatever the server answered is dropped; a close shows as a read of 0.
                    char buffer[4096];
                    ssize_t n = ::recv(s.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) Close(s);
                }
                if (s.fd < 0) {
                    if (!Open(s)) continue;
                    ++reopened_;
                }
                if (s.kind == Kind::Slowloris && now - s.lastLine > std::chrono::seconds(1)) {
                    Send(s, "X-Slow: 1\r\n");
                    s.lastLine = now;
                } else if (s.kind == Kind::Endless) {
                    for (int i = 0; i < 4 && s.fd >= 0; ++i) Send(s, endlessLine);
                }
                if (s.fd >= 0) ++open;
            }
            openNow_ = open;
            if (open == static_cast<int>(sockets_.size())) everOpen_ = true;
            if (everOpen_ && open < openMin_) openMin_ = open;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    int port_;
    std::vector<Socket> sockets_;
    std::thread worker_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> openNow_ = 0;
    std::atomic<int> openMin_ = 1 << 30;
    std::atomic<long> reopened_ = 0;
    bool everOpen_ = false;
};

}  // namespace bench
