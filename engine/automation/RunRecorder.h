#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/automation/RunRecord.h"

namespace engine {

class Engine;
class RecordingStore;

// Records the run the process plays, or feeds a recorded one back in. Made
// an engine service by the host that wants it; the game reports the end of
// each run with RunEnded, which (recording) keeps the record in the data
// folder or (replaying) notes what the replay ended with.
class RunRecorder {
public:
    explicit RunRecorder(Engine& engine);

    // From the first frame on. `store` is the engine's own store, `folder`
    // where the records are kept (nothing is kept when empty). Pins the
    // platform's clock to the run's own time from now on, caught up (and the
    // step recorded) whenever the wall clock gets ahead of it.
    void Record(const RecordingStore& store, std::uint64_t seed, std::filesystem::path folder);
    // Queues the record's inputs frame by frame; `record` must outlive the replay.
    void Replay(const RunRecord& record);

    // A script command that stands for something outside the game.
    static void NoteCommand(Engine& engine, std::string_view command);

    void RunEnded(const RunClaim& claim);
    // The language the game chose (its settings may override the platform's); a replay is given it as the platform's.
    void NoteLanguage(std::string language) {
        if (mode_ == Mode::Recording) current_.language = std::move(language);
    }

    // The state hash of this moment: the run, the rewards and the loadout.
    std::uint32_t StateHash() const;

    // Replaying: the frame time of a frame (from 1), the commands due before it, and what came out.
    float DeltaOf(std::int64_t frame);
    void RunCommandsBefore(std::int64_t frame);
    const std::vector<std::uint32_t>& Hashes() const { return hashes_; }
    const std::vector<std::pair<std::int64_t, RunClaim>>& Ends() const { return ends_; }
    // Recording: the record so far (the claim and end are those of the last run ended).
    const RunRecord& Current() const { return current_; }

private:
    enum class Mode { Off, Recording, Replaying };
    // Each frame, before its input: the frame time (recording) and the state hash.
    void OnFrameStart();

    Engine& engine_;
    Mode mode_ = Mode::Off;
    const RecordingStore* store_ = nullptr;
    std::filesystem::path folder_;
    RunRecord current_;
    bool overflowed_ = false;
    const RunRecord* replay_ = nullptr;
    std::size_t nextInput_ = 0;
    std::size_t nextCommand_ = 0;
    std::size_t deltaRun_ = 0;
    std::int64_t deltaRunEnds_ = 0;
    std::vector<std::uint32_t> hashes_;
    std::vector<std::pair<std::int64_t, RunClaim>> ends_;
};

}  // namespace engine
