#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/SerializationHelper.h"

namespace game {

// Reads JSON configuration below "Jsons/" and the word lists of the I18N
// lookup. One instance lives for the whole process (Instance()); tests make their own.
class GameConfig {
public:
    static constexpr std::string_view configPath = "Jsons/";
    static constexpr std::string_view WORDS_FOLDER = "Words/";
    static constexpr std::string_view LOAD_ERROR_FORMAT = "load {0} error";

    using WordTable = std::unordered_map<std::string, std::string>;

    static GameConfig& Instance();

    explicit GameConfig(const engine::Resources* resources = nullptr) : resources_(resources) {}
    void Bind(const engine::Resources* resources) { resources_ = resources; }
    const engine::Resources* Assets() const { return resources_; }

    // "load <name> error"
    static std::string LoadError(std::string_view name);

    // The JSON resource "Jsons/<name>" as a T; nothing (and the load error) if it is missing.
    template <class T>
    std::optional<T> ParseConfig(std::string_view name) const {
        const std::string path = std::string(configPath) + std::string(name);
        std::optional<std::string> text = resources_ ? resources_->LoadText(path) : std::nullopt;
        if (!text) {
            engine::Log::Error(LoadError(name));
            return std::nullopt;
        }
        std::string error;
        auto parsed = SerializationHelper::FromJson<T>(*text, &error);
        if (!parsed && !text->empty()) engine::Log::Error(path + " cannot be read: " + error);
        return parsed;
    }

    // Loads the word list named after langType (English when there is none)
    // and keeps it as the word table.
    WordTable SwitchLanguage(std::string_view langType);
    const WordTable& Words() const { return words_; }

private:
    const engine::Resources* resources_ = nullptr;
    WordTable words_;
};

}  // namespace game
