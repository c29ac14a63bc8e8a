// A small network of the test's own: network namespaces on one bridge, inside a namespace of its
// own too, so nothing reaches the machine's real interfaces. Commands run inside a namespace with
// `ip netns exec`; everything made is removed when the lab goes, whatever happened.
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fault {

namespace fs = std::filesystem;

// A child whose output goes to a file; killed when dropped.
class Child {
public:
    Child(const std::vector<std::string>& argv, const fs::path& log) {
        std::vector<std::string> args = argv;
        std::vector<char*> raw;
        for (auto& a : args) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        int rc = posix_spawnp(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    }
    ~Child() { Kill(SIGKILL); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Signals the child and reaps it; the exit code, or 128 + signal.
    int Kill(int signal) {
        if (pid_ <= 0) return code_;
        ::kill(pid_, signal);
        return Wait();
    }
    int Wait() {
        if (pid_ <= 0) return code_;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
    }
    bool Running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return false;
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    int code_ = -1;
};

// Runs a command to its end (at most `limit`); its exit code, -1 when it could not run or ran over.
inline int Run(const std::vector<std::string>& argv, const fs::path& log,
               std::chrono::seconds limit = std::chrono::seconds(60)) {
    Child child(argv, log);
    auto until = std::chrono::steady_clock::now() + limit;
    while (child.Running()) {
        if (std::chrono::steady_clock::now() > until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return child.Wait();
}

class Lab {
public:
    // `tag` keeps the names of two labs on one machine apart.
    Lab(std::string tag, fs::path log) : tag_(std::move(tag)), log_(std::move(log)) {}

    ~Lab() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) Run({"ip", "netns", "del", *it}, log_);
    }

    Lab(const Lab&) = delete;
    Lab& operator=(const Lab&) = delete;

    std::string Name(const std::string& node) const { return tag_ + "-" + node; }

    // The hub with its bridge; false when this machine cannot make namespaces.
    bool MakeHub() {
        if (!Add("hub")) return false;
        return In("hub", {"ip", "link", "add", "br0", "type", "bridge"}) == 0 &&
               In("hub", {"ip", "link", "set", "br0", "up"}) == 0;
    }

    // A node on the bridge at 10.231.0.<host>.
    void AddNode(const std::string& node, int host) {
        if (!Add(node)) throw std::runtime_error("cannot make namespace " + Name(node));
        std::string port = "p" + std::to_string(host);
        Must("hub", {"ip", "link", "add", port, "type", "veth", "peer", "name", "eth0", "netns", Name(node)});
        Must("hub", {"ip", "link", "set", port, "master", "br0", "up"});
        Must(node, {"ip", "addr", "add", Address(host) + "/24", "dev", "eth0"});
        Must(node, {"ip", "link", "set", "eth0", "up"});
        Must(node, {"ip", "link", "set", "lo", "up"});
    }

    static std::string Address(int host) { return "10.231.0." + std::to_string(host); }

    // The command inside the node's namespace.
    std::vector<std::string> Inside(const std::string& node, std::vector<std::string> argv) const {
        argv.insert(argv.begin(), {"ip", "netns", "exec", Name(node)});
        return argv;
    }
    int In(const std::string& node, const std::vector<std::string>& argv) { return Run(Inside(node, argv), log_); }
    void Must(const std::string& node, const std::vector<std::string>& argv) {
        if (In(node, argv) != 0) {
            std::string text;
            for (const auto& a : argv) text += a + " ";
            throw std::runtime_error("failed in " + Name(node) + ": " + text + "(see " + log_.string() + ")");
        }
    }

    // Moves the calling process into the node's namespace: the sockets it opens from now on, and
    // those of threads it starts later, are the node's.
    void Enter(const std::string& node) {
        int fd = ::open(("/run/netns/" + Name(node)).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::setns(fd, CLONE_NEWNET) != 0) throw std::runtime_error("cannot enter " + Name(node));
        ::close(fd);
    }

private:
    bool Add(const std::string& node) {
        if (Run({"ip", "netns", "add", Name(node)}, log_) != 0) return false;
        made_.push_back(Name(node));
        return true;
    }

    std::string tag_;
    fs::path log_;
    std::vector<std::string> made_;
};

}  // namespace fault
