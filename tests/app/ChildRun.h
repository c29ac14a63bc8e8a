// Runs the built game as a child process, the way a player or CI would.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchDir.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace tarnwick_test {

namespace fs = std::filesystem;

// Kept for the suites that still name it.
using TempDir = tarnwick::test::ScratchDir;

struct RunResult {
    int exitCode = -1;
    bool timedOut = false;  // killed after the time it was given
    std::string out;
    std::string err;
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Output goes to files rather than pipes, so a chatty child can never block.
// A run given `limit` of real time (0: no limit) is killed after it, with timedOut set.
inline RunResult RunTarnwick(const TempDir& dir, std::vector<std::string> args,
                             const std::vector<std::string>& environment = {},
                             std::chrono::milliseconds limit = std::chrono::milliseconds(0)) {
    fs::path outFile = dir.Path() / "stdout.txt";
    fs::path errFile = dir.Path() / "stderr.txt";
    using tarnwick::test::ChildStream;
    tarnwick::test::ChildProcess child(tarnwick::test::ChildOptions(TARNWICK_BINARY, std::move(args))
                                           .Environment(environment)
                                           .Out(ChildStream::ToFile(outFile))
                                           .Err(ChildStream::ToFile(errFile)));
    RunResult result;
    if (!child.Started()) {
        ADD_FAILURE() << "cannot start " << TARNWICK_BINARY;
        return result;
    }
    if (limit.count() > 0) {
        const std::optional<int> code = child.WaitFor(limit);
        result.timedOut = !code;
        result.exitCode = code ? *code : child.Stop(SIGKILL);
    } else {
        result.exitCode = child.Wait();
    }
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
}

// A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace tarnwick_test
