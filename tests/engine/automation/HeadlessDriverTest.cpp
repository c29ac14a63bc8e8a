/*
 * Runs a headless driver over a fresh engine and checks when it stops and what exit code it
 * returns. A run can end by a frame limit, a limit in seconds, a scripted quit or a signal.
 * Scripted events run before the frame they are due at, so the expected frame counts hinge on
 * whether that frame still runs.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/platform/null/HeadlessDriver.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Turns a parse error into a test failure that does not abort the test, and gives back an empty
// script so the caller can go on.
engine::Script Parse(std::string_view text, const engine::ScriptCommands& commands) {
    auto result = engine::ParseScript(text, "s.txt", commands);
    if (auto* error = std::get_if<engine::ScriptError>(&result)) ADD_FAILURE() << error->message;
    return std::holds_alternative<engine::Script>(result) ? std::get<engine::Script>(std::move(result))
                                                          : engine::Script{};
}

TEST(HeadlessDriver, StopsAtTheFirstLimitReached) {
    struct Case {
        std::optional<std::int64_t> frames;
        std::optional<double> seconds;
        std::int64_t expectedFrames;
    };
    // Seconds are turned into frames of 1/60 s and rounded up: 0.51 s is 30.6 frames, so 31 run.
    // With both limits set the smaller wins: 600 frames against 0.5 s stops at 30. A limit of zero
    // runs no frame at all.
    const Case cases[] = {
        {0, std::nullopt, 0}, {7, std::nullopt, 7}, {std::nullopt, 2.0, 120}, {std::nullopt, 0, 0},
        {30, 2.0, 30},        {600, 0.5, 30},       {std::nullopt, 0.51, 31},
    };
    for (const auto& c : cases) {
        engine::Engine eng;
        engine::HeadlessDriver driver(eng, {c.frames, c.seconds});
        EXPECT_EQ(driver.Run(), 0);
        EXPECT_EQ(eng.FrameCount(), c.expectedFrames)
            << c.frames.value_or(-1) << " frames, " << c.seconds.value_or(-1) << " s";
    }
}

TEST(HeadlessDriver, UsesAFixedSixtiethOfASecond) {
    engine::Engine eng;
    engine::HeadlessDriver driver(eng, {60, std::nullopt});
    driver.Run();
    EXPECT_FLOAT_EQ(eng.Time().UnscaledDeltaTime(), 1.0f / 60);
    EXPECT_NEAR(eng.Time().UnscaledTime(), 1.0, 1e-5);
}

TEST(HeadlessDriver, ScriptQuitEndsTheRunBeforeTheFrame) {
    auto commands = engine::ScriptCommands::WithBuiltins();
    engine::Engine eng;
    // No limit is set, so only the script can end this run. One second has passed after 60 frames,
    // and the quit comes before frame 61.
    engine::HeadlessDriver driver(eng, {});
    driver.SetScript(Parse("1 quit", commands), commands);
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(eng.FrameCount(), 60);
}

TEST(HeadlessDriver, ReturnsTheRequestedExitCode) {
    auto commands = engine::ScriptCommands::WithBuiltins();
    commands.Register("fail", nullptr, [](engine::Engine& e, std::string_view) { e.RequestQuit(3); });
    engine::Engine eng;
    engine::HeadlessDriver driver(eng, {1000, std::nullopt});
    // The event runs before frame 10, which is then skipped, leaving 9 frames counted.
    driver.SetScript(Parse("10f fail", commands), commands);
    EXPECT_EQ(driver.Run(), 3);
    EXPECT_EQ(eng.FrameCount(), 9);
}

TEST(HeadlessDriver, StopsCleanlyOnSignals) {
    for (int signal : {SIGINT, SIGTERM}) {
        auto commands = engine::ScriptCommands::WithBuiltins();
        // Raising the signal inside the run relies on the driver having its handler in place by
        // then, since the default action would end the test process.
        commands.Register("signal", nullptr, [signal](engine::Engine&, std::string_view) { std::raise(signal); });
        engine::Engine eng;
        engine::HeadlessDriver driver(eng, {});
        driver.SetScript(Parse("5f signal", commands), commands);
        // The shell convention for a death by signal: SIGINT is 2 and gives 130, SIGTERM is 15 and
        // gives 143.
        EXPECT_EQ(driver.Run(), 128 + signal);
        // The frame the signal arrived before still runs; the next does not.
        EXPECT_EQ(eng.FrameCount(), 5);
    }
}

TEST(HeadlessDriver, LimitEndsTheRunEvenWithEventsLeft) {
    auto commands = engine::ScriptCommands::WithBuiltins();
    std::vector<std::int64_t> ran;
    commands.Register("mark", nullptr, [&](engine::Engine& e, std::string_view) { ran.push_back(e.FrameCount()); });
    engine::Engine eng;
    engine::HeadlessDriver driver(eng, {std::nullopt, 1.0});
    driver.SetScript(Parse("0.5 mark\n1 mark\n", commands), commands);
    EXPECT_EQ(driver.Run(), 0);
    // The mark at 0.5 s sees 30 finished frames. The one at 1 s would run before frame 61, but the
    // limit ends the run after frame 60.
    EXPECT_EQ(ran, (std::vector<std::int64_t>{30}));
}

}  // namespace
