/*
 * Loads every clip named in the generator's list from the game's own assets and checks that its
 * length is sensible and that no warning is logged. An empty list fails at once, or the test would
 * pass without checking anything.
 */
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

// The clips tools/sounds/generate.sh makes, as its list names them.
std::vector<std::string> GeneratedClips() {
    std::ifstream list(std::filesystem::path(TARNWICK_DEFAULT_ASSETS_DIR) / "../tools/sounds/clips.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(list, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // Takes the first word of the line. If nothing follows it, find_first_of gives npos and
        // substr simply stops at the end of the line.
        names.push_back(line.substr(start, line.find_first_of(" \t\r", start) - start));
    }
    return names;
}

TEST(SoundAssets, EveryGeneratedClipIsInPlaceAndLoads) {
    const auto names = GeneratedClips();
    ASSERT_FALSE(names.empty()) << "tools/sounds/clips.txt not found";
    EngineConfig config;  // the game's own assets
    Engine engine(std::move(config));
    auto& audio = engine.Service<AudioSystem>();
    audio.UseDummyDriver();
    WarningLog warnings;
    for (const auto& name : names) {
        const AudioClip* clip = audio.Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.0f) << name;
        EXPECT_LT(clip->Length(), 16.5f) << name;
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

}  // namespace
}  // namespace engine::test
