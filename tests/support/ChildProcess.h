// A program run as a child process of a test: its streams to files, to a
// descriptor or to nowhere, never to a pipe nobody reads, so a chatty child
// cannot block; killed and reaped when the test lets go of it, so no test
// leaves one behind.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace tarnwick::test {

// Where one of the child's standard streams goes: nowhere (/dev/null), a file
// (made afresh or appended to), or a descriptor of the test's.
struct ChildStream {
    std::filesystem::path file;
    bool append = false;
    int fd = -1;

    static ChildStream Nowhere() { return ChildStream{}; }
    static ChildStream ToFile(std::filesystem::path to) {
        ChildStream stream;
        stream.file = std::move(to);
        return stream;
    }
    static ChildStream AppendTo(std::filesystem::path to) {
        ChildStream stream = ToFile(std::move(to));
        stream.append = true;
        return stream;
    }
    static ChildStream ToFd(int fd) {
        ChildStream stream;
        stream.fd = fd;
        return stream;
    }
};

// What to run and where its streams go, set link by link:
// ChildOptions(program, args).Out(ChildStream::ToFile(file)).ErrToOut().
struct ChildOptions {
    explicit ChildOptions(std::string programPath, std::vector<std::string> arguments = {})
        : program(std::move(programPath)), args(std::move(arguments)) {}
    // The program is a name looked up on PATH.
    ChildOptions& SearchPath() {
        searchPath = true;
        return *this;
    }
    // "NAME=value" entries replacing their names in the test's environment;
    // "NAME=" alone removes one.
    ChildOptions& Environment(std::vector<std::string> changes) {
        environment = std::move(changes);
        return *this;
    }
    ChildOptions& Out(ChildStream to) {
        out = std::move(to);
        return *this;
    }
    ChildOptions& Err(ChildStream to) {
        err = std::move(to);
        return *this;
    }
    // Standard error goes where standard output goes.
    ChildOptions& ErrToOut() {
        errToOut = true;
        return *this;
    }

    std::string program;
    std::vector<std::string> args;  // after the program's name
    bool searchPath = false;
    std::vector<std::string> environment;
    ChildStream out;
    ChildStream err;
    bool errToOut = false;
};

class ChildProcess {
public:
    explicit ChildProcess(ChildOptions options) {
        std::vector<std::string> all{options.program};
        all.insert(all.end(), options.args.begin(), options.args.end());
        std::vector<char*> argv;
        for (auto& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = Environment(options.environment);
        std::vector<char*> envp;
        for (auto& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        Direct(actions, options.out, STDOUT_FILENO);
        if (options.errToOut) {
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        } else {
            Direct(actions, options.err, STDERR_FILENO);
        }
        const int spawned = options.searchPath
                                ? posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data())
                                : posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        started_ = spawned == 0;
        if (!started_) pid_ = -1;
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return started_; }
    bool Running() {
        if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }
    void Signal(int signal) const {
        if (pid_ > 0) ::kill(pid_, signal);
    }
    // Waits for the end: the exit code as a shell shows it (128 + signal when killed by one).
    int Wait() {
        if (pid_ > 0) {
            ::waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
        return ExitCode();
    }
    // Waits at most `limit`: the exit code, or nothing while it still runs.
    std::optional<int> WaitFor(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Running()) {
            if (std::chrono::steady_clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ExitCode();
    }
    // Sends `signal` and waits for the end.
    int Stop(int signal) {
        Signal(signal);
        return Wait();
    }
    // Of an ended child: whether it exited by itself, and with what.
    bool Exited() const { return WIFEXITED(status_); }
    int ExitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_); }

private:
    static void Direct(posix_spawn_file_actions_t& actions, const ChildStream& stream, int target) {
        if (stream.fd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, stream.fd, target);
        } else if (!stream.file.empty()) {
            const int flags = O_WRONLY | O_CREAT | (stream.append ? O_APPEND : O_TRUNC);
            posix_spawn_file_actions_addopen(&actions, target, stream.file.c_str(), flags, 0644);
        } else {
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
        }
    }
    static std::vector<std::string> Environment(const std::vector<std::string>& changes) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const auto& c : changes) replaced |= entry.compare(0, c.find('=') + 1, c, 0, c.find('=') + 1) == 0;
            if (!replaced) env.push_back(entry);
        }
        for (const auto& c : changes) {
            if (!c.empty() && c.back() != '=') env.push_back(c);
        }
        return env;
    }

    pid_t pid_ = -1;
    bool started_ = false;
    int status_ = 0;
};

}  // namespace tarnwick::test
