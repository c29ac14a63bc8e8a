// Which language the game shows, and that choosing Chinese reaches every
// label however its text was set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "game/data/DataModule.h"
#include "game/data/GameLanguage.h"
#include "game/data/I18N.h"
#include "game/data/LocalizationManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(GameLanguage, TheSettingWinsOverTheSystemAndEnglishIsTheFallback) {
    struct Case {
        const char* setting;
        const char* system;
        const char* shown;
    };
    // A setting that names no known language counts as unset and the system decides: "Klingon"
    // with "Chinese" shows Chinese, while "Klingon" with "German" leaves neither usable and ends
    // at English.
    const Case cases[] = {
        {"", "Chinese", "Chinese"},        {"", "English", "English"},        {"", "French", "English"},
        {"Chinese", "English", "Chinese"}, {"English", "Chinese", "English"}, {"Klingon", "Chinese", "Chinese"},
        {"Klingon", "German", "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.setting, c.system), c.shown) << c.setting << " / " << c.system;
    }
}

TEST(GameLanguage, ChineseInTheSettingsFileTranslatesEveryLabelAndTheSentencesBuiltInCode) {
    const fs::path dir = fs::temp_directory_path() / ("tarnwick_language_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Written before the engine is built, and closed at the end of the statement, so the setting
    // is there to be read.
    std::ofstream(dir / "settings.json") << R"({"language": "Chinese"})";
    {
        // The inner block ends the engine's life before the table is checked again and the
        // directory is removed.
        engine::EngineConfig config;
        config.dataDir = dir;
        engine::Engine engine(std::move(config));
        RegisterData(engine);
        auto& texts = LocalizationManager::GetInstance();
        EXPECT_EQ(texts.LanguageNum(), LocalizationManager::CHINESE);
        const auto& cache = engine.Service<engine::Renderer>().Texts();
        ASSERT_TRUE(cache.Translates());
        EXPECT_EQ(cache.Shown("RESTART"), texts.GetValue("RESTART"));
        // The comparison above would also hold if both sides merely handed the key back; this one
        // demands a real translation.
        EXPECT_NE(cache.Shown("RESTART"), "RESTART");
        // Text without an entry in the table is shown as it is.
        EXPECT_EQ(cache.Shown("no such key 123"), "no such key 123");
        // I18N is a separate process-wide object and has to arrive at the same language as the
        // table.
        I18N::Instance().Init("");
        EXPECT_EQ(I18N::Instance().CurLanguage(), "Chinese");
    }
    // The process-wide table goes back to English with the engine.
    EXPECT_EQ(LocalizationManager::GetInstance().LanguageNum(), LocalizationManager::ENGLISH);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
