#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/GameConfig.h"

namespace game {

class I18NText;

// Words by text code, from the JSON word lists under "Jsons/Words/". One
// instance lives for the whole process (Instance()); tests make their own,
// declared before (so destroyed after) the engine whose texts use it.
class I18N {
public:
    static constexpr std::string_view DefaultLanguage = "English";

    static I18N& Instance();

    explicit I18N(GameConfig& config, std::function<std::string()> systemLanguage = {});
    // The device's language name ("English", "Chinese", ...), used when none is asked for.
    void BindSystemLanguage(std::function<std::string()> systemLanguage) {
        systemLanguage_ = std::move(systemLanguage);
    }

    // Loads the words of lang; the system language when lang is empty.
    void Init(std::string_view lang);
    // The word of a code, with {0}, {1} ... replaced by the arguments in order.
    // Nothing for a code that has no word.
    std::string GetText(std::string_view key, const std::vector<std::string>& arguments = {});
    // Loads another language and refreshes every text on screen.
    void SwitchLanguage(std::string_view language);

    const std::string& CurLanguage() const { return curLanguage_; }
    const GameConfig::WordTable& Words() const { return words; }

    // Texts to refresh on a language switch (I18NText registers itself).
    void Register(I18NText& text);
    void Unregister(I18NText& text);

private:
    GameConfig& config_;
    std::function<std::string()> systemLanguage_;
    GameConfig::WordTable words;
    bool loaded_ = false;
    std::string curLanguage_;
    std::vector<engine::Handle<I18NText>> texts_;
};

}  // namespace game
