/*
 * Looks up words by code in the table of the current language and fills numbered placeholders.
 * Init picks the language and has GameConfig supply the table; GetText calls it on first use if
 * nothing has loaded yet. Texts enrol through Register as handles, and SwitchLanguage reloads the
 * table before it asks the active ones to look their word up again.
 */
#include "game/data/I18N.h"

#include <algorithm>

#include "game/data/I18NText.h"

namespace game {

I18N& I18N::Instance() {
    static I18N instance(GameConfig::Instance());
    return instance;
}

I18N::I18N(GameConfig& config, std::function<std::string()> systemLanguage)
    : config_(config), systemLanguage_(std::move(systemLanguage)) {}

void I18N::Init(std::string_view lang) {
    std::string language(lang);
    if (language.empty()) language = systemLanguage_ ? systemLanguage_() : std::string(DefaultLanguage);
    words = config_.SwitchLanguage(language);
    loaded_ = true;
    curLanguage_ = language;
}

std::string I18N::GetText(std::string_view key, const std::vector<std::string>& arguments) {
    if (!loaded_) Init("");
    auto it = words.find(std::string(key));
    if (it == words.end()) return {};
    if (arguments.empty()) return it->second;
    // One pass, so an argument that looks like a placeholder stays as it is.
    const std::string& format = it->second;
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t close = i + 1;
            while (close < format.size() && format[close] >= '0' && format[close] <= '9') ++close;
            // At most three digits count as an index, which keeps std::stoi in range; {1234} stays
            // as written.
            if (close > i + 1 && close < format.size() && format[close] == '}' && close - i <= 4) {
                const auto index = static_cast<std::size_t>(std::stoi(format.substr(i + 1, close - i - 1)));
                // A placeholder without an argument is copied: given one argument, {0} is replaced
                // and {1} still shows.
                if (index < arguments.size()) {
                    text += arguments[index];
                    i = close;
                    continue;
                }
            }
        }
        text += format[i];
    }
    return text;
}

void I18N::SwitchLanguage(std::string_view language) {
    Init(language);
    // Refreshing may create or destroy texts; walk a copy.
    const auto texts = texts_;
    for (const auto& text : texts) {
        // Inactive texts can be skipped because I18NText looks its word up again in OnEnable.
        if (text && text->IsActiveAndEnabled()) text->SetText();
    }
}

void I18N::Register(I18NText& text) {
    std::erase_if(texts_, [](const auto& h) { return !h; });
    texts_.emplace_back(&text);
}

void I18N::Unregister(I18NText& text) {
    std::erase_if(texts_, [&](const auto& h) { return !h || h.Get() == &text; });
}

}  // namespace game
