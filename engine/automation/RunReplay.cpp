/*
 * Plays a record in an engine of its own and judges whether it ends as claimed. ReplayFile reads
 * and parses the text, then hands over to Replay, which rebuilds the starting conditions, runs the
 * frames with the recorder feeding them, and compares hashes and final claim. The setup hooks have
 * a fixed order: registerGame, then prepare, then the first scene. Every way out returns an
 * outcome, with a reason unless the run was reproduced.
 */
#include "engine/automation/RunReplay.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/RunRecorder.h"
#include "engine/net/OfflineWebBackend.h"
#include "engine/net/WebRequests.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryStore.h"

namespace engine {
namespace {

nlohmann::json ClaimJson(const std::optional<RunClaim>& claim) {
    if (!claim) return nullptr;
    return {{"score", claim->score}, {"level", claim->level}, {"kills", claim->kills}, {"coins", claim->coins}};
}

std::unique_ptr<MemoryStore> StartStore(const RunRecord& record) {
    auto store = std::make_unique<MemoryStore>();
    for (const auto& [key, value] : record.start) {
        // Each value goes back through the setter for the type it was recorded with, so an int is
        // not stored as text or as a float.
        if (const int* i = std::get_if<int>(&value)) {
            store->SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            store->SetFloat(key, *f);
        } else {
            store->SetString(key, std::get<std::string>(value));
        }
    }
    return store;
}

}  // namespace

std::string ReplayOutcome::Json() const {
    // Indexed by the enum's value, so the order here must follow Verdict's.
    static constexpr const char* kVerdicts[] = {"reproduced", "differs", "malformed"};
    nlohmann::json line = {{"verify", kVerdicts[static_cast<int>(verdict)]},
                           {"claimed", ClaimJson(claimed)},
                           {"replayed", ClaimJson(replayed)},
                           {"frames", frames},
                           {"firstDifferingHash", firstDiffer ? nlohmann::json(*firstDiffer) : nlohmann::json()}};
    if (!reason.empty()) line["reason"] = reason;
    // Line breaks inside strings come out escaped, which keeps this to one line. Bytes that are
    // not UTF-8, as a build name may hold, are replaced, where a strict dump would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ReplayOutcome Replay(const RunRecord& record, const ReplaySetup& setup) {
    ReplayOutcome outcome;
    outcome.claimed = record.claim;
    // Stands until all the checks have passed; only the last branch at the end changes it.
    outcome.verdict = ReplayOutcome::Verdict::Differs;
    // A build whose arithmetic is not known to agree with this one's is not judged here.
    if (!ReplaysAlike(record.build)) {
        outcome.reason = "made by the build '" + record.build + "', this is '" + std::string(ThisBuild()) + "'";
        return outcome;
    }

    EngineConfig config;
    if (setup.assetsDir) config.assetsDir = *setup.assetsDir;
    config.seed = record.seed;
    config.store = StartStore(record);
    Engine engine(std::move(config));
    engine.GetPlatform().PinClock(std::chrono::system_clock::time_point(std::chrono::seconds(record.clockStart)),
                                  engine.Time());
    // Clock and language are set before registerGame, so that game code never sees the host's own.
    engine.GetPlatform().PinLanguage(record.language);
    if (setup.registerGame) setup.registerGame(engine);
    bool sceneFailed = false;
    engine.Scenes().OnSceneFailed([&](const std::string&, const std::string&) { sceneFailed = true; });
    auto& recorder = engine.Service<RunRecorder>();
    recorder.Replay(record);
    // Offline: what a server answered the run is not part of it.
    engine.Service<WebRequests>().SetBackend(std::make_unique<OfflineWebBackend>());
    // A replay is checked, never heard.
    engine.Service<AudioSystem>().UseDummyDriver();
    if (setup.prepare) setup.prepare(engine);
    engine.Scenes().LoadSceneNow(setup.firstScene);

    for (std::int64_t frame = 1; frame <= record.endFrame && !sceneFailed && !engine.QuitRequested(); ++frame) {
        // Commands come first, since a recorded command carries the number of the frame it ran
        // ahead of.
        recorder.RunCommandsBefore(frame);
        engine.Frame(recorder.DeltaOf(frame));
        outcome.frames = frame;
    }
    engine.SendApplicationQuit();

    const auto& hashes = recorder.Hashes();
    for (std::size_t i = 0; i < record.hashes.size(); ++i) {
        // A replay that stopped early has fewer hashes, and the first one missing counts as
        // differing. Index 0 stands for frame 60 and index 2 for frame 180.
        if (i >= hashes.size() || hashes[i] != record.hashes[i]) {
            outcome.firstDiffer = static_cast<std::int64_t>(i + 1) * RunRecord::kHashEvery;
            break;
        }
    }
    // A record can span several runs of one process, so ends reported at other frames are passed
    // over.
    for (const auto& [frame, claim] : recorder.Ends()) {
        if (frame == record.endFrame) outcome.replayed = claim;
    }
    // The most basic cause is named first: a scene that failed to load would also leave the end
    // missing and the hashes short.
    if (sceneFailed) {
        outcome.reason = "the game could not load its scenes";
    } else if (!outcome.replayed) {
        outcome.reason = "the replay did not end the run where the record does";
    } else if (*outcome.replayed != record.claim) {
        outcome.reason = "the replay ends with another result";
    } else if (outcome.firstDiffer) {
        outcome.reason = "the replay's state parts from the record's";
    } else {
        outcome.verdict = ReplayOutcome::Verdict::Reproduced;
    }
    return outcome;
}

// Until Replay takes over, the outcome keeps its default verdict, Malformed, and carries no claim.
ReplayOutcome ReplayFile(const std::filesystem::path& file, const ReplaySetup& setup) {
    ReplayOutcome outcome;
    FileRead read = ReadBoundedFile(file, RunRecord::kMaxBytes);
    if (!read.bytes) {
        outcome.reason = read.message;
        return outcome;
    }
    auto parsed = ReadRunRecord(*read.bytes);
    if (auto* error = std::get_if<RunRecordError>(&parsed)) {
        outcome.reason = error->message;
        return outcome;
    }
    return Replay(std::get<RunRecord>(parsed), setup);
}

}  // namespace engine
