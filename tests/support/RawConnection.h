// A bare TCP connection to a loopback port, for speaking HTTP byte by byte: slow, partial,
// pipelined or malformed, as no HTTP client library would. Every wait is bounded.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace test_support {

class RawConnection {
public:
    // Connects to 127.0.0.1:port from `source` (any loopback address, so one test can be many
    // peers). Check Open().
    explicit RawConnection(int port, const std::string& source = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    RawConnection(RawConnection&& other) noexcept : fd_(other.fd_), received_(std::move(other.received_)) {
        other.fd_ = -1;
    }

    bool Open() const { return fd_ >= 0; }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Reads what arrives within `limit`; false when the peer has closed (after taking what it sent).
    bool Receive(std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return true;
            char buffer[65536];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            received_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Reads until `count` answers' status lines have come, the peer closed, or `limit` passed.
    std::string ReceiveAnswers(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (Answers() < count && std::chrono::steady_clock::now() < until) {
            if (!Receive(std::chrono::milliseconds(50))) break;
        }
        return received_;
    }

    // Waits up to `limit` for the peer to close; true if it did.
    bool ClosedByPeer(std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (!Receive(std::chrono::milliseconds(50))) return true;
        }
        return false;
    }

    // True while the peer has not closed: nothing waiting to be read says otherwise.
    bool StillOpen() {
        pollfd wait{fd_, POLLIN, 0};
        if (::poll(&wait, 1, 0) <= 0) return true;
        char byte;
        return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    const std::string& Received() const { return received_; }

private:
    std::size_t Answers() const {
        std::size_t count = 0;
        for (std::size_t at = received_.find("HTTP/1.1 "); at != std::string::npos;
             at = received_.find("HTTP/1.1 ", at + 1)) {
            ++count;
        }
        return count;
    }

    int fd_ = -1;
    std::string received_;
};

}  // namespace test_support
