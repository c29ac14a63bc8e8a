/*
 * Connects the process-wide data holders to one engine and settles the display language. Asking
 * the engine for the DataBindings service runs its constructor, which hands the holders pointers
 * and callbacks that reach into the engine; its destructor takes them back. The language is chosen
 * once, in the constructor, and the same choice goes to I18N, the run recorder and
 * LocalizationManager.
 */
#include "game/data/DataModule.h"

#include "engine/Engine.h"
#include "engine/automation/RunRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/config/GameSettings.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/GameLanguage.h"
#include "game/data/GameSave.h"
#include "game/data/I18N.h"
#include "game/data/I18NText.h"
#include "game/data/LocalizationManager.h"

namespace game {

void RegisterData(engine::Engine& engine) {
    engine.Components().Register<GameSave>(std::string(GameSave::TYPE_NAME));
    engine.Components().Register<I18NText>(std::string(I18NText::TYPE_NAME));
    // The result is dropped: the call is made for what the constructor does.
    engine.Service<DataBindings>();
}

DataBindings::DataBindings(engine::Engine& engine) {
    // Holds the engine by reference, and copies go to two holders that outlive it, so the
    // destructor has to clear both.
    auto range = [&engine](int a, int b) { return engine.Rng().Range(a, b); };
    GameData::Instance().Bind(GameData::Services{
        &engine.Store(), [&engine] { return engine.GetPlatform().DeviceUniqueIdentifier(); }, range});
    GameConfig::Instance().Bind(&engine.Assets());
    LocalizationManager::GetInstance().Bind([&engine](std::string_view name) { return engine.Assets().LoadText(name); },
                                            range);
    const std::string language =
        ChooseLanguage(GameSettings::Of(engine).language, engine.GetPlatform().SystemLanguage());
    // Captured by value because the callback is kept after this constructor and its local string
    // are gone.
    I18N::Instance().BindSystemLanguage([language] { return language; });
    if (auto* recorder = engine.FindService<engine::RunRecorder>()) recorder->NoteLanguage(language);
    // Only the exact name "Chinese" switches the tables on; any other result runs as English.
    const bool chinese = language == "Chinese";
    LocalizationManager::GetInstance().SetLanguageNum(chinese ? LocalizationManager::CHINESE
                                                              : LocalizationManager::ENGLISH);
    // Every label shows its translation, whichever screen or pop-up it is on
    // and whenever its text was set.
    if (chinese) {
        engine.Service<engine::Renderer>().Texts().SetTranslator(
            [](const std::string& text) { return LocalizationManager::GetInstance().GetValue(text); });
    }
}

DataBindings::~DataBindings() {
    // The holders live on after the engine, so each one drops its pointers and callbacks here.
    // Going back to English makes GetValue return its keys unchanged.
    GameData::Instance().Unbind();
    GameConfig::Instance().Bind(nullptr);
    LocalizationManager::GetInstance().Bind({}, {});
    I18N::Instance().BindSystemLanguage({});
    LocalizationManager::GetInstance().SetLanguageNum(LocalizationManager::ENGLISH);
}

}  // namespace game
