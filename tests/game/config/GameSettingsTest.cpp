/*
 * Starts an engine on a data directory holding no settings file, an edited one or a broken one,
 * then checks the settings it ends up with and what is left on disk. The fixture supplies the
 * directory and the helpers that read and write the file. A test that needs its own file has to
 * write it before it constructs the engine and asks for the settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/config/GameSettings.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, so it is cleared here as well as in the destructor.
    SettingsFile() : dir(fs::temp_directory_path() / ("tarnwick_settings_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SettingsFile() override { fs::remove_all(dir); }

    engine::EngineConfig Config() const {
        engine::EngineConfig config;
        config.dataDir = dir;
        return config;
    }
    // A file that cannot be opened gives an empty string, which is how the first test notices that
    // no defaults were written.
    std::string FileText() const {
        std::ifstream in(dir / GameSettings::FILE_NAME);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // caller goes on.
    void Write(const std::string& text) const { std::ofstream(dir / GameSettings::FILE_NAME) << text; }

    fs::path dir;
};

TEST_F(SettingsFile, TheFirstStartWritesTheDefaultsWhichReadBackTheSame) {
    engine::Engine engine(Config());
    const GameSettings& settings = GameSettings::Of(engine);
    EXPECT_EQ(settings.leaderboard.signSalt, GameSettings{}.leaderboard.signSalt);
    const std::string written = FileText();
    ASSERT_FALSE(written.empty());
    // It holds secrets: only its owner may read it.
    const auto perms = fs::status(dir / GameSettings::FILE_NAME).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // Starts at -1 so that the 0 expected below can only come from Parse.
    int problems = -1;
    const GameSettings again = GameSettings::Parse(written, &problems);
    EXPECT_EQ(problems, 0);
    EXPECT_EQ(again.ToJson(), settings.ToJson());
}

TEST_F(SettingsFile, AnEditedEntryIsUsedAndABrokenOneFallsBackWithoutLosingTheFile) {
    Write(
        R"({"ads": {"fillRate": 0.25, "videoSeconds": "long"}, "leaderboard": {"serviceAddress": "http://127.0.0.1:9/"}})");
    std::vector<std::string> lines;
    // Installed before the engine exists, so that lines logged during its start are caught too.
    engine::ScopedLogSink sink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine::Engine engine(Config());
    const GameSettings& settings = GameSettings::Of(engine);
    EXPECT_DOUBLE_EQ(settings.ads.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(settings.ads.videoSeconds, AdSettings{}.videoSeconds);
    EXPECT_EQ(settings.leaderboard.serviceAddress, "http://127.0.0.1:9/");
    EXPECT_NE(FileText().find("\"long\""), std::string::npos);  // the player's file is left alone
    bool warned = false;
    for (const auto& line : lines) {
        // One matching line is enough for the warning, while the checks for the salt and the key
        // apply to each line logged.
        warned |= line.find("malformed") != std::string::npos;
        EXPECT_EQ(line.find(settings.leaderboard.signSalt), std::string::npos) << line;
        EXPECT_EQ(line.find(settings.attribution.devKey), std::string::npos) << line;
    }
    EXPECT_TRUE(warned);
}

TEST_F(SettingsFile, TextThatIsNoJsonGivesTheDefaults) {
    Write("not json {");
    engine::Engine engine(Config());
    EXPECT_EQ(GameSettings::Of(engine).ToJson(), GameSettings{}.ToJson());
    // The unreadable text must survive: falling back to the defaults does not write them over it.
    EXPECT_EQ(FileText(), "not json {");
}

}  // namespace
}  // namespace game
