/*
 * Gives data tests a throwaway resource folder and a record of the log. Both work by scope: the
 * folder and the capture last as long as their objects.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game::save_test {

// A folder of made-up resources that disappears with the test.
class TempAssets {
public:
    // The process id separates test programs running at once, and the counter separates objects
    // within one program.
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("tarnwick-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() {
        std::error_code ec;
        // The overload taking an error code does not throw when removal fails, which matters
        // inside a destructor.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relative, std::string_view contents) const {
        // A failed ASSERT leaves only Write; the calling test is marked as failed but goes on.
        ASSERT_TRUE(engine::WriteFileAtomically(root_ / relative, contents));
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Keeps every log line written while it lives.
class LogCapture {
public:
    LogCapture()
        : sink_([this](engine::LogLevel level, std::string_view line) {
              lines.emplace_back(level, std::string(line));
          }) {}

    bool Has(engine::LogLevel level, std::string_view part) const {
        for (const auto& [l, text] : lines) {
            if (l == level && text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.first == level;
        return n;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    // Declared after `lines`, so it is destroyed first and the callback cannot reach a vector that
    // is already gone.
    engine::ScopedLogSink sink_;
};

}  // namespace game::save_test
