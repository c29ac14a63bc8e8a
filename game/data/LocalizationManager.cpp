/*
 * Looks up translations and picks speech lines from two key=value tables, which are read on first
 * use through the bound loader. The public lookups call EnsureLoaded first, then choose by
 * languageNum between the English key and its translation. GetValue tries the exact text, then a
 * pattern with the numbers taken out, and finally falls back to the key itself.
 */
#include "game/data/LocalizationManager.h"

#include "engine/core/Log.h"
#include "game/data/TranslationText.h"

namespace game {

LocalizationManager& LocalizationManager::GetInstance() {
    static LocalizationManager instance;
    return instance;
}

LocalizationManager::LocalizationManager(TextLoader loader, RandomRange range)
    : loader_(std::move(loader)), range_(std::move(range)) {}

void LocalizationManager::Bind(TextLoader loader, RandomRange range) {
    loader_ = std::move(loader);
    range_ = std::move(range);
}

void LocalizationManager::EnsureLoaded() {
    // Without a loader nothing is marked as loaded, so a lookup made before Bind does not stop the
    // tables from being read later.
    if (loaded_ || !loader_) return;
    // Set before reading, so a missing resource is reported once and not tried again at every
    // lookup.
    loaded_ = true;
    LoadTable(LANGUAGE_RESOURCE, dic, nullptr);
    LoadTable(DIALOG_RESOURCE, dicDialog, &dialogKeys);
}

void LocalizationManager::LoadTable(std::string_view resource, std::unordered_map<std::string, std::string>& into,
                                    std::vector<std::string>* keysInOrder) {
    const auto text = loader_(resource);
    if (!text) {
        errors_.push_back("load " + std::string(resource) + " error");
        engine::Log::Error(errors_.back());
        return;
    }
    auto table = TranslationText::Parse(resource, *text);
    for (auto& error : table.errors) {
        engine::Log::Error(error);
        errors_.push_back(std::move(error));
    }
    if (table.entries.empty()) engine::Log::Warning(std::string(resource) + ": holds no key=value lines");
    for (auto& [key, value] : table.entries) {
        // The key is copied here before the next line moves it away. If a key came twice, emplace
        // would keep its first value, while this list would hold both.
        if (keysInOrder) keysInOrder->push_back(key);
        into.emplace(std::move(key), std::move(value));
    }
}

std::string LocalizationManager::GetValue(std::string_view key) {
    EnsureLoaded();
    if (languageNum != CHINESE) return std::string(key);
    auto it = dic.find(std::string(key));
    if (it != dic.end()) return it->second;
    return FromPattern(key).value_or(std::string(key));
}

// A text that shows a number ("Skip in 4 s") has one entry for every number:
// its key has "{0}" where the number stands ("Skip in {0} s"), and so has the
// translation. Several numbers are {0}, {1}, ... in order.
std::optional<std::string> LocalizationManager::FromPattern(std::string_view text) const {
    std::string pattern;
    std::vector<std::string_view> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // Compares single bytes with the ASCII digits, so the bytes of multi-byte UTF-8 characters
        // pass through unchanged.
        if (text[i] < '0' || text[i] > '9') {
            pattern += text[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        // A whole run of digits becomes one mark: "Wave 12, 3 left" turns into "Wave {0}, {1}
        // left" with the numbers "12" and "3". A decimal point splits a number, so "1.5" becomes
        // "{0}.{1}".
        pattern += "{" + std::to_string(numbers.size()) + "}";
        numbers.push_back(text.substr(start, i - start));
    }
    // Without digits the pattern equals the text, which GetValue has already failed to find.
    if (numbers.empty()) return std::nullopt;
    auto it = dic.find(pattern);
    if (it == dic.end()) return std::nullopt;
    std::string shown = it->second;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const std::string mark = "{" + std::to_string(n) + "}";
        // The search resumes behind the inserted digits. A translation may repeat a mark or use
        // the marks in another order.
        for (auto at = shown.find(mark); at != std::string::npos; at = shown.find(mark, at + numbers[n].size()))
            shown.replace(at, mark.size(), numbers[n]);
    }
    return shown;
}

std::string LocalizationManager::GetDialogValue() {
    EnsureLoaded();
    if (dialogKeys.empty()) {
        engine::Log::Warning("LocalizationManager: no speech lines in DialogData");
        return {};
    }
    // The upper bound is excluded, so the last line is never drawn; one line gives 0.
    const int count = static_cast<int>(dialogKeys.size());
    // With 5 lines the draw is range_(0, 4), which gives 0 to 3. Without a draw function the first
    // line is used.
    int index = range_ ? range_(0, count - 1) : 0;
    if (index < 0 || index >= count) index = 0;
    const std::string& key = dialogKeys[static_cast<std::size_t>(index)];
    // LoadTable put each of these keys into dicDialog too, so the lookup finds an existing entry.
    return languageNum != CHINESE ? key : dicDialog[key];
}

}  // namespace game
