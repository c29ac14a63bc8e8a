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

extern char** environ;

namespace server_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tarnwick_server_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return path_; }
    fs::path Write(const std::string& name, const std::string& text) const {
        fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    fs::path path_;
};

class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> all{TARNWICK_SERVER_BINARY};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (rc != 0) {
            ::close(pipeEnds[0]);
            throw std::runtime_error("cannot start " + all[0]);
        }
        readFd_ = pipeEnds[0];
        reader_ = std::thread([this] { ReadLog(); });
    }

    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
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
            return logClosed_;
        });
        return ready && formPort_ > 0;
    }

    int FormPort() const { return formPort_; }
    int JsonPort() const { return jsonPort_; }

    // Sends the signal and waits for the exit; the exit code, or 128 + signal when killed by one.
    int Stop(int signal = SIGTERM) {
        if (pid_ <= 0) return exitCode_;
        ::kill(pid_, signal);
        return Wait();
    }

    // Sends the signal and waits at most `limit` for the exit: the exit code, or nothing when the
    // process is still running then (it is killed, so no test leaves one behind).
    std::optional<int> StopWithin(int signal, std::chrono::milliseconds limit) {
        if (pid_ <= 0) return exitCode_;
        ::kill(pid_, signal);
        auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                if (reader_.joinable()) reader_.join();
                return exitCode_;
            }
            if (std::chrono::steady_clock::now() > until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Stop(SIGKILL);
        return std::nullopt;
    }

    // Waits for the process to end by itself.
    int Wait() {
        if (pid_ <= 0) return exitCode_;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (reader_.joinable()) reader_.join();
        return exitCode_;
    }

    std::string Log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    void ReadLog() {
        char buffer[4096];
        for (;;) {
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

    pid_t pid_ = -1;
    int exitCode_ = -1;
    int readFd_ = -1;
    int formPort_ = 0;
    int jsonPort_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string log_;
    bool logClosed_ = false;
};

}  // namespace server_test
