#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/automation/RunRecord.h"

namespace engine {

class Engine;

// What replaying a record gave, against what it claims.
struct ReplayOutcome {
    enum class Verdict { Reproduced, Differs, Malformed };
    Verdict verdict = Verdict::Malformed;
    std::string reason;  // why it differs, or what is malformed
    std::optional<RunClaim> claimed;
    std::optional<RunClaim> replayed;
    std::int64_t frames = 0;                  // frames replayed
    std::optional<std::int64_t> firstDiffer;  // the frame of the first hash that differs

    // The one JSON line --verify prints.
    std::string Json() const;
};

struct ReplaySetup {
    // Adds the game's components, commands and scenes to a fresh engine.
    std::function<void(Engine&)> registerGame;
    std::string firstScene;
    std::optional<std::filesystem::path> assetsDir;
    // Before the first frame (the headless drawing and sound).
    std::function<void(Engine&)> prepare;
};

// Plays `record` from a fresh engine with its start values, seed, clock and
// frame times, feeding its inputs, at most for its own length.
ReplayOutcome Replay(const RunRecord& record, const ReplaySetup& setup);
// The same for the text of a record file (malformed when it cannot be read).
ReplayOutcome ReplayFile(const std::filesystem::path& file, const ReplaySetup& setup);

}  // namespace engine
