#include "game/data/DataModule.h"

#include "engine/Engine.h"
#include "engine/resources/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/GameSave.h"
#include "game/data/I18N.h"
#include "game/data/I18NText.h"
#include "game/data/LocalizationManager.h"

namespace game {

void RegisterData(engine::Engine& engine) {
    engine.Components().Register<GameSave>(std::string(GameSave::TYPE_NAME));
    engine.Components().Register<I18NText>(std::string(I18NText::TYPE_NAME));
    engine.Service<DataBindings>();
}

DataBindings::DataBindings(engine::Engine& engine) {
    auto range = [&engine](int a, int b) { return engine.Rng().Range(a, b); };
    GameData::Instance().Bind(GameData::Services{
        &engine.Store(), [&engine] { return engine.GetPlatform().DeviceUniqueIdentifier(); }, range});
    GameConfig::Instance().Bind(&engine.Assets());
    LocalizationManager::GetInstance().Bind([&engine](std::string_view name) { return engine.Assets().LoadText(name); },
                                            range);
    I18N::Instance().BindSystemLanguage([&engine] { return engine.GetPlatform().SystemLanguage(); });
}

DataBindings::~DataBindings() {
    GameData::Instance().Unbind();
    GameConfig::Instance().Bind(nullptr);
    LocalizationManager::GetInstance().Bind({}, {});
    I18N::Instance().BindSystemLanguage({});
}

}  // namespace game
