/*
 * Collects what a run needs to be played again, or plays such a record back, through two hooks on
 * the engine's input. The feed marks the start of a frame: recording, it notes the frame time, a
 * due hash and any clock step; replaying, it takes the same hash and then queues that frame's
 * events. The observer adds events as they are dispatched. Record or Replay must be called before
 * the first frame. After an overflow no more frames or inputs are added, and RunEnded keeps
 * nothing further.
 */
#include "engine/automation/RunRecorder.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/automation/RecordingStore.h"
#include "engine/automation/RunRecordFiles.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Platform.h"

namespace engine {
namespace {

// The members of a state dump that make up the run; the rest (what the
// drawing measured, the network) may differ between hosts without the run
// differing.
constexpr const char* kHashedMembers[] = {"game", "meta", "loadout"};

// Carries on from the hash passed in, so several texts can be chained into one. Bytes are read as
// unsigned, or text beyond ASCII would hash differently where char is signed.
std::uint32_t Fnv1a(std::string_view text, std::uint32_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

RunRecorder::RunRecorder(Engine& engine) : engine_(engine) {}

void RunRecorder::Record(const RecordingStore& store, std::uint64_t seed, std::filesystem::path folder) {
    // Cut to whole seconds, as the record stores them, so that a replay can pin its clock to the
    // very same moment.
    const auto clockStart = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    engine_.GetPlatform().PinClock(clockStart, engine_.Time());
    mode_ = Mode::Recording;
    store_ = &store;
    folder_ = std::move(folder);
    current_ = {};
    current_.build = std::string(ThisBuild());
    current_.seed = seed;
    current_.clockStart = clockStart.time_since_epoch().count();
    current_.language = engine_.GetPlatform().SystemLanguage();
    // Noted before anything of the frame runs, input included, so that a run
    // ended by a click still has its frame, and a hash never sees half a frame.
    engine_.GetInput().SetFeed([this](Input&) { OnFrameStart(); });
    engine_.GetInput().SetObserver([this](const Input::Event& event) {
        if (overflowed_) return;
        if (current_.inputs.size() >= RunRecord::kMaxInputs) {
            overflowed_ = true;
            return;
        }
        current_.inputs.push_back({engine_.FrameCount(), event, {}});
    });
}

void RunRecorder::Replay(const RunRecord& record) {
    mode_ = Mode::Replaying;
    replay_ = &record;
    engine_.GetInput().SetFeed([this](Input& input) {
        OnFrameStart();
        const std::int64_t frame = engine_.FrameCount();
        const auto& inputs = replay_->inputs;
        while (nextInput_ < inputs.size() && inputs[nextInput_].frame <= frame) {
            const auto& next = inputs[nextInput_++];
            // Events and commands share one list, each with its own cursor. This one steps over
            // commands, which RunCommandsBefore runs.
            if (next.frame != frame || !next.command.empty()) continue;
            if (next.clockSeconds > 0) {
                engine_.GetPlatform().AdvanceClock(std::chrono::seconds(next.clockSeconds));
            } else {
                input.Queue(next.event);
            }
        }
    });
}

void RunRecorder::NoteCommand(Engine& engine, std::string_view command) {
    RunRecorder* recorder = engine.FindService<RunRecorder>();
    if (!recorder || recorder->mode_ != Mode::Recording || recorder->overflowed_) return;
    // Run before the next frame, whose number it carries.
    recorder->current_.inputs.push_back({engine.FrameCount() + 1, {}, std::string(command)});
}

void RunRecorder::RunCommandsBefore(std::int64_t frame) {
    if (!replay_) return;
    const auto& inputs = replay_->inputs;
    while (nextCommand_ < inputs.size() && inputs[nextCommand_].frame <= frame) {
        const auto& next = inputs[nextCommand_++];
        if (next.command.empty() || next.frame != frame) continue;
        if (const ScriptCommands::Command* command = engine_.Scripting().Find(next.command)) {
            command->run(engine_, {});
        }
    }
}

float RunRecorder::DeltaOf(std::int64_t frame) {
    const auto& deltas = replay_->deltas;
    // The cursor only moves forward, so frames must be asked for in rising order. With runs (3,
    // 0.016) and (2, 0.033), frame 3 gives 0.016, frame 4 passes the end at 3 and gives 0.033, and
    // frame 6 lies beyond both and gives 0.
    while (deltaRun_ < deltas.size() && frame > deltaRunEnds_ + deltas[deltaRun_].first) {
        deltaRunEnds_ += deltas[deltaRun_].first;
        ++deltaRun_;
    }
    return deltaRun_ < deltas.size() ? deltas[deltaRun_].second : 0.0f;
}

std::uint32_t RunRecorder::StateHash() const {
    const nlohmann::json state = engine_.DumpState();
    std::uint32_t hash = 2166136261u;
    for (const char* member : kHashedMembers) {
        // A missing member counts as "-", which no JSON value dumps to, so its absence changes the
        // hash too.
        auto it = state.find(member);
        // A saved name need not be UTF-8: hashed with replacement characters, never thrown.
        hash =
            Fnv1a(it == state.end() ? "-" : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), hash);
    }
    return hash;
}

void RunRecorder::OnFrameStart() {
    if (mode_ == Mode::Off) return;
    const std::int64_t frame = engine_.FrameCount();
    const bool hashDue = frame % RunRecord::kHashEvery == 0;
    if (mode_ == Mode::Replaying) {
        if (hashDue) hashes_.push_back(StateHash());
        return;
    }
    if (overflowed_) return;
    if (frame > RunRecord::kMaxFrames) {
        overflowed_ = true;
        Log::Warning("run record: the run is longer than a record may be; it is not recorded");
        return;
    }
    const float delta = engine_.Time().UnscaledDeltaTime();
    auto& deltas = current_.deltas;
    // Compared exactly: merging a near match would hand the replay another time step.
    if (!deltas.empty() && deltas.back().second == delta) {
        ++deltas.back().first;
    } else {
        deltas.emplace_back(1, delta);
    }
    // Hashed before the clock moves below, because a replay also hashes before it advances its
    // clock.
    if (hashDue) current_.hashes.push_back(StateHash());
    Platform& platform = engine_.GetPlatform();
    const auto ahead = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now() - platform.Now());
    // A lead of 1.9 s floors to 1 and is left; one of 2.7 s moves the clock by 2. When the list is
    // full the clock stays put, since a replay could not repeat an unrecorded step.
    if (ahead.count() >= RunRecord::kClockSlack && current_.inputs.size() < RunRecord::kMaxInputs) {
        platform.AdvanceClock(ahead);
        current_.inputs.push_back({frame, {}, {}, ahead.count()});
    }
}

void RunRecorder::RunEnded(const RunClaim& claim) {
    const std::int64_t frame = engine_.FrameCount();
    if (mode_ == Mode::Replaying) {
        ends_.emplace_back(frame, claim);
        return;
    }
    if (mode_ != Mode::Recording || overflowed_) return;
    // The inputs and frames are not cleared here, so a later run's record also holds the runs
    // played before it.
    current_.claim = claim;
    current_.endFrame = frame;
    current_.start = store_->StartValues();
    if (!folder_.empty()) RunRecordFiles::Keep(folder_, current_);
}

}  // namespace engine
