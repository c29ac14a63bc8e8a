/*
 * Gives the audio tests a folder of generated sounds and templates, an engine that runs over it
 * and a way to catch warnings. MakeSoundAssets writes the files, SoundConfig points an engine at
 * them, and AudioTest joins the two and picks the dummy driver before any sound opens the output.
 * Tests then make sources with Source and move game time on with RunFor. The folder is removed
 * again when the fixture goes.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::test {

// Writes a mono 16-bit PCM WAV file of a tone (0 Hz: silence).
inline void WriteWav(const std::filesystem::path& file, double seconds, double hertz = 440, int rate = 22050) {
    // Rounded to whole samples: 0.25 s at 22050 Hz is 5512.5, which becomes 5513, or 0.25002 s.
    const auto frames = static_cast<std::uint32_t>(std::llround(seconds * rate));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The peak of 8000 is about a quarter of the 16-bit range, so the cast cannot overflow. At
        // 0 Hz the sine is 0 throughout.
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * hertz * i / rate));
    }
    // Both helpers write the bytes in the machine's own order, and WAV wants the low byte first,
    // so this relies on a little-endian host.
    auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples. For the beep that is 36 + 11026 = 11062.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, static_cast<std::uint32_t>(rate));
    u32(out, static_cast<std::uint32_t>(rate * 2));
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Warnings logged while it lives.
class WarningLog {
public:
    WarningLog()
        : sink_([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Warning) lines.emplace_back(line);
          }) {}
    // Counts lines that hold the text, so a line with it twice still counts once.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    // Declared after lines, so the list exists before the sink can write to it and outlives it.
    // The sink holds this object's address, so a WarningLog must stay where it was made.
    ScopedLogSink sink_;
};

// A fresh assets folder of its own with a few sounds:
//   Sounds/beep.wav   0.25 s tone
//   Sounds/long.wav   10 s of silence, which outlasts any test
//   Sounds/broken.ogg not a sound at all
// and two templates: Prefabs/Music (looping "long") and Prefabs/Speaker (a
// source that waits to be told what to play).
inline std::filesystem::path MakeSoundAssets() {
    // gtest knows the current test only while one runs, so this must be called from within a test
    // or its fixture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto root =
        std::filesystem::temp_directory_path() / ("tarnwick-audio-" + std::to_string(::getpid()) + "-" + info->name());
    // The process id and test name keep parallel runs apart; a folder left by an earlier run with
    // the same id is cleared here.
    std::filesystem::remove_all(root);
    WriteWav(root / "Sounds/beep.wav", 0.25);
    WriteWav(root / "Sounds/long.wav", 10, 0);
    std::ofstream(root / "Sounds/broken.ogg") << "this is not a sound";
    std::filesystem::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs/Music.json")
        << R"({"name": "BGM", "tag": "BGM", "components": [{"type": "AudioSource", "clip": "long", "loop": true,
              "volume": 0.25, "mute": false, "playOnAwake": true}]})";
    std::ofstream(root / "Prefabs/Speaker.json")
        << R"({"name": "audioPlayer", "components": [{"type": "AudioSource", "playOnAwake": false, "volume": 0.5}]})";
    return root;
}

inline EngineConfig SoundConfig(const std::filesystem::path& assets) {
    EngineConfig config;
    config.assetsDir = assets;
    config.seed = 1;
    return config;
}

// An engine over those assets, mixing on SDL's dummy driver.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : assets(MakeSoundAssets()), engine(SoundConfig(assets)) {
        if (!engine.Components().Has("AudioSource")) RegisterAudioComponents(engine.Components());
        audio().UseDummyDriver();
    }
    ~AudioTest() override {
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    AudioSystem& audio() { return engine.Service<AudioSystem>(); }
    AudioSource& Source(std::string clip, bool playOnAwake = false) {
        auto& object = engine.CreateObject("speaker");
        // The object stays inactive until its clip and flag are set, so that play-on-awake, which
        // acts on activation, finds them ready.
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetPlayOnAwake(playOnAwake);
        object.SetActive(true);
        return source;
    }
    void RunFor(double seconds, float dt = 1.0f / 60) {
        // Rounds to the nearest whole frame: 0.3 s at 1/60 s is 18 frames.
        for (int i = 0, n = static_cast<int>(std::llround(seconds / dt)); i < n; ++i) engine.Frame(dt);
    }

    std::filesystem::path assets;
    Engine engine;
};

}  // namespace engine::test
