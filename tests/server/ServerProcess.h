// Runs the built tarnwick-server as a child process on free loopback ports, as an operator would.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchDir.h"

// Handed to posix_spawn so that child processes inherit the test's environment.
extern char** environ;

namespace server_test {

namespace fs = std::filesystem;

// Kept for the suites that still name it.
using TempDir = tarnwick::test::ScratchDir;

class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        child_.emplace(tarnwick::test::ChildOptions(TARNWICK_SERVER_BINARY, arguments)
                           .Err(tarnwick::test::ChildStream::ToFd(pipeEnds[1])));
        ::close(pipeEnds[1]);
        if (!child_->Started()) {
            ::close(pipeEnds[0]);
            throw std::runtime_error(std::string("cannot start ") + TARNWICK_SERVER_BINARY);
        }
        readFd_ = pipeEnds[0];
        reader_ = std::thread([this] { ReadLog(); });
    }

    ~ServerProcess() {
        if (child_ && child_->Running()) child_->Stop(SIGKILL);
        if (reader_.joinable()) reader_.join();
    }

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Waits for both listeners' start-up lines; false if the server ended or took too long.
    bool WaitUntilListening(std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        std::regex form("form service on [^ ]+:([0-9]+)"), json("JSON call on [^ ]+:([0-9]+)");
        bool ready = changed_.wait_for(lock, limit, [&] {
            std::smatch f, j;
            if (std::regex_search(log_, f, form) && std::regex_search(log_, j, json)) {
                formPort_ = std::stoi(f[1]);
                jsonPort_ = std::stoi(j[1]);
                return true;
            }
            // The end of the log also ends the wait, so a server that fails at start is noticed
            // without using up the limit. The port check below then tells the two outcomes apart.
            return logClosed_;
        });
        return ready && formPort_ > 0;
    }

    int FormPort() const { return formPort_; }
    int JsonPort() const { return jsonPort_; }

    // Sends the signal and waits for the exit; the exit code, or 128 + signal when killed by one.
    int Stop(int signal = SIGTERM) {
        if (child_->Running()) child_->Signal(signal);
        return Wait();
    }

    // Sends the signal and waits at most `limit` for the exit: the exit code, or nothing when the
    // process is still running then (it is killed, so no test leaves one behind).
    std::optional<int> StopWithin(int signal, std::chrono::milliseconds limit) {
        if (child_->Running()) child_->Signal(signal);
        if (const std::optional<int> code = child_->WaitFor(limit)) {
            if (reader_.joinable()) reader_.join();
            return code;
        }
        Stop(SIGKILL);
        return std::nullopt;
    }

    // Waits for the process to end by itself.
    int Wait() {
        const int code = child_->Wait();
        if (reader_.joinable()) reader_.join();
        return code;
    }

    std::string Log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    void ReadLog() {
        char buffer[4096];
        for (;;) {
            // Blocks without holding the lock, so Log and WaitUntilListening can work while the
            // server is silent.
            ssize_t n = ::read(readFd_, buffer, sizeof buffer);
            if (n <= 0) break;
            std::lock_guard lock(mutex_);
            log_.append(buffer, static_cast<std::size_t>(n));
            changed_.notify_all();
        }
        ::close(readFd_);
        std::lock_guard lock(mutex_);
        logClosed_ = true;
        changed_.notify_all();
    }

    std::optional<tarnwick::test::ChildProcess> child_;
    int readFd_ = -1;
    int formPort_ = 0;
    int jsonPort_ = 0;
    std::thread reader_;
    // Guards log_ and logClosed_, which the reader thread shares with the test's thread.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string log_;
    bool logClosed_ = false;
};

}  // namespace server_test
