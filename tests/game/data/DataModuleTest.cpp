/*
 * Checks that RegisterData connects the process-wide holders for texts, player data and
 * configuration to an engine, and that destroying the engine disconnects them. The holders outlive
 * the engine, so the order matters: each is used while it lives, then asked again once it is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/resources/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/data/DataModule.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SaveKeys.h"
#include "tests/game/data/DataTestSupport.h"

namespace game {
namespace {

// The one test that uses the process-wide holders.
TEST(DataModule, ConnectsTheProcessHoldersToTheEngineWhileItLives) {
    auto engine = std::make_unique<engine::Engine>();  // the packaged assets, an in-memory store
    RegisterData(*engine);
    EXPECT_TRUE(engine->Components().Has("GameSave"));
    EXPECT_TRUE(engine->Components().Has("I18NText"));

    auto& texts = LocalizationManager::GetInstance();
    texts.SetLanguageNum(LocalizationManager::CHINESE);
    EXPECT_EQ(texts.GetValue("best score"), "最高分");
    // In English the key is itself the text shown. Going back to it also leaves the shared table
    // in English.
    texts.SetLanguageNum(LocalizationManager::ENGLISH);
    EXPECT_EQ(texts.GetValue("best score"), "best score");

    const auto& record = GameData::Instance().PlayerData();
    EXPECT_EQ(record.uId, engine->GetPlatform().DeviceUniqueIdentifier() + "3");
    EXPECT_TRUE(GameData::Instance().SaveData("rank", 2));
    // Shows that the save went into this engine's own store.
    EXPECT_TRUE(engine->Store().HasKey(SaveKeys::LOCAL_DATA));
    EXPECT_FALSE(GameConfig::Instance().SwitchLanguage("English").empty());

    // The engine is held by pointer so that it can be destroyed here, in the middle of the test.
    engine.reset();
    save_test::LogCapture log;
    EXPECT_EQ(GameConfig::Instance().Assets(), nullptr);
    EXPECT_FALSE(GameData::Instance().SaveData("rank", 3));  // nowhere to store it, and it says so
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "not saved"));
}

}  // namespace
}  // namespace game
