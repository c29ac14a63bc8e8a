// What a run's record keeps of the store and of the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/automation/RecordingStore.h"
#include "engine/automation/RunRecorder.h"
#include "engine/resources/Platform.h"
#include "engine/storage/MemoryStore.h"

namespace engine {
namespace {

TEST(RecordingStore, KeepsTheValuesReadBeforeTheRunWroteThem) {
    auto inner = std::make_unique<MemoryStore>();
    inner->SetInt("coins", 40);
    inner->SetFloat("volume", 0.5f);
    inner->SetString("name", "ann");
    inner->SetInt("level", 3);
    inner->SetString("typed", "text");
    RecordingStore store(std::move(inner));

    store.SetInt("level", 4);  // written first: the run's own value
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(store.GetInt("coins", 40), 40);  // the saved value, even when it equals the fallback
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetString("name"), "ann");
    EXPECT_EQ(store.GetInt("missing", 7), 7);  // a fallback is no saved value
    EXPECT_EQ(store.GetInt("typed", 1), 1);    // nor is a value of another type
    store.SetInt("coins", 0);                  // a later write changes nothing kept

    const auto& start = store.StartValues();
    EXPECT_EQ(start.size(), 3u);
    EXPECT_EQ(std::get<int>(start.at("coins")), 40);
    EXPECT_EQ(std::get<float>(start.at("volume")), 0.5f);
    EXPECT_EQ(std::get<std::string>(start.at("name")), "ann");
}

// A hidden window runs no frames, yet its wall clock goes on: the record
// catches up with it in one step, and the replay takes the same step.
TEST(RunRecorder, AWallClockAheadOfTheRunIsCaughtUpAndRecorded) {
    EngineConfig config;
    auto recording = std::make_unique<RecordingStore>(std::make_unique<MemoryStore>());
    const RecordingStore& store = *recording;
    config.store = std::move(recording);
    Engine engine(std::move(config));
    auto& recorder = engine.Service<RunRecorder>();
    recorder.Record(store, 1, {});
    engine.Frame(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2200 + 1000));  // start is floored to a second
    engine.Frame(0);
    const auto& inputs = recorder.Current().inputs;
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].frame, 2);
    EXPECT_GE(inputs[0].clockSeconds, 2);
    const auto lag = std::chrono::system_clock::now() - engine.GetPlatform().Now();
    EXPECT_LT(std::chrono::abs(lag), std::chrono::seconds(1));

    RunRecord record = recorder.Current();
    Engine replay;
    replay.GetPlatform().PinClock(std::chrono::system_clock::time_point(std::chrono::seconds(record.clockStart)),
                                  replay.Time());
    replay.Service<RunRecorder>().Replay(record);
    replay.Frame(0);
    replay.Frame(0);
    EXPECT_EQ(replay.GetPlatform().UnixTime(), record.clockStart + inputs[0].clockSeconds);
}

}  // namespace
}  // namespace engine
