/*
 * Shared helpers of the autoplay tests: an engine configuration with a chosen seed, a collector of
 * logged problems, and a splitter for the line-based reports.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace game::autoplay_test {

// The game's own assets, saves in memory.
inline engine::EngineConfig GameConfig(std::uint64_t seed) {
    engine::EngineConfig config;
    config.assetsDir = TARNWICK_ASSETS_DIR;
    config.seed = seed;
    return config;
}

// Keeps the warnings and errors logged while it lives; drops the rest.
class LogProblems {
public:
    LogProblems()
        : sink_([this](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error) errors.emplace_back(line);
              if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
          }) {}

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    // Declared after the two lists its callback fills, so it is built once they exist and
    // destroyed before they are.
    engine::ScopedLogSink sink_;
};

// A trailing newline adds no empty last line, but an empty line in the middle is kept: "a\n\nb\n"
// gives "a", "" and "b".
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type from = 0;
    while (from < text.size()) {
        auto end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

}  // namespace game::autoplay_test
