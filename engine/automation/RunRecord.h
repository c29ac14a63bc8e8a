#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// What a run ends with, as the game counts it.
struct RunClaim {
    int score = 0;
    int level = 0;
    int kills = 0;
    int coins = 0;

    bool operator==(const RunClaim&) const = default;
};

// A saved value as the run first read it, before writing it itself.
using StartValue = std::variant<int, float, std::string>;

// One input of a recorded run: what the input layer dispatched in a frame, or
// a script command that stands for something outside the game (an ad played
// to its end) run just before the frame.
struct RecordedInput {
    std::int64_t frame = 0;
    Input::Event event;
    std::string command;  // set for a command; `event` is then unused
    // Above 0: the wall clock moved on by this many seconds more than the run's
    // own time (a hidden window, a slow frame); `event` is then unused.
    std::int64_t clockSeconds = 0;
};

// A run from the start of its process to the end of the run the claim
// describes: everything needed to play it again, and a hash of the state once
// a second to tell where a replay parts from it. See RUN_RECORDS.md.
struct RunRecord {
    static constexpr int kVersion = 1;
    static constexpr std::int64_t kHashEvery = 60;  // frames
    // A record's bounds: an hour of play at 60 frames a second, and what
    // an hour of play can hold (a window's frame times take 25 bytes a frame).
    static constexpr std::int64_t kMaxFrames = 60 * 60 * 60;
    static constexpr std::size_t kMaxBytes = 8 << 20;
    static constexpr std::size_t kMaxInputs = 200000;
    static constexpr std::size_t kMaxStartValues = 4096;
    static constexpr std::size_t kMaxText = 512;
    static constexpr std::size_t kMaxDeltaRuns = kMaxFrames;
    // A wall clock running ahead of the run's time by this much is caught up.
    static constexpr std::int64_t kClockSlack = 2;  // seconds

    std::string build;
    std::uint64_t seed = 0;
    std::int64_t clockStart = 0;
    std::string
        language;  // the platform's language as the run saw it  // Unix seconds the run's wall clock starts from
    std::map<std::string, StartValue, std::less<>> start;
    // Frame times as runs of equal values: (frames, seconds).
    std::vector<std::pair<std::int64_t, float>> deltas;
    std::vector<RecordedInput> inputs;
    std::vector<std::uint32_t> hashes;  // after frames kHashEvery, 2·kHashEvery, ...
    std::int64_t endFrame = 0;
    RunClaim claim;
};

// The build a record was made by.
std::string_view ThisBuild();
// Whether this build replays a record of `build` exactly: its own, and those
// of the builds found to draw and compute alike (the Linux and the browser
// builds, see RUN_RECORDS.md).
bool ReplaysAlike(std::string_view build);

// The commands a record may carry (and a replay will run).
bool IsRecordedCommand(std::string_view name);

std::string WriteRunRecord(const RunRecord& record);

struct RunRecordError {
    std::string message;
};
// Checks everything a replay relies on: bounds, types, frames in order.
std::variant<RunRecord, RunRecordError> ReadRunRecord(std::string_view text);

}  // namespace engine
