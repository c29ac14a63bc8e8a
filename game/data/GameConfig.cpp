/*
 * Loads word lists from the bound resources and turns them into the key-to-word table of the
 * current language. SwitchLanguage picks a list by the last part of its resource name, parses it
 * and replaces the stored table. Failures are logged and leave that table empty instead of keeping
 * the previous language.
 */
#include "game/data/GameConfig.h"

#include <vector>

#include "game/data/LangObject.h"

namespace game {
namespace {

std::string_view LastName(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

GameConfig& GameConfig::Instance() {
    static GameConfig instance;
    return instance;
}

std::string GameConfig::LoadError(std::string_view name) {
    std::string message(LOAD_ERROR_FORMAT);
    // The format has to contain "{0}": replace throws when find returns npos.
    message.replace(message.find("{0}"), 3, name);
    return message;
}

GameConfig::WordTable GameConfig::SwitchLanguage(std::string_view langType) {
    const std::string folder = std::string(configPath) + std::string(WORDS_FOLDER);
    std::vector<engine::TextResource> lists;
    if (resources_) lists = resources_->LoadAllText(folder);

    const engine::TextResource* chosen = nullptr;
    const engine::TextResource* english = nullptr;
    for (const auto& list : lists) {
        const auto name = LastName(list.name);
        if (name == "English") english = &list;
        // An exact match ends the search, while English is only remembered, because the wanted
        // list may still follow it.
        if (name == langType) {
            chosen = &list;
            break;
        }
    }
    if (!chosen) chosen = english;

    WordTable words;
    if (!chosen) {
        engine::Log::Error(LoadError(folder + std::string(langType)));
    } else {
        std::string error;
        auto entries = SerializationHelper::FromJson<std::vector<LangObject>>(chosen->text, &error);
        if (!entries) engine::Log::Error(chosen->name + " is not a word list: " + error);
        for (std::size_t i = 0; entries && i < entries->size(); ++i) {
            const auto& entry = (*entries)[i];
            // emplace leaves an existing key alone, so the earlier word wins.
            if (!words.emplace(entry.key, entry.word).second) {
                engine::Log::Error(chosen->name + " entry " + std::to_string(i + 1) + ": repeated key \"" + entry.key +
                                   "\"; the first one is kept");
            }
        }
    }
    words_ = words;
    return words;
}

}  // namespace game
