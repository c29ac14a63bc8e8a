/*
 * Translates English texts and draws speech lines from two tables that are loaded together on
 * first use. The public reads go through EnsureLoaded, which fills both tables by way of
 * LoadTable. English text doubles as the key, so a missing translation still leaves something to
 * show.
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
    // Without a loader loaded_ stays false, so a later Bind can still bring the tables in.
    if (loaded_ || !loader_) return;
    // Set before reading, so a failed load is not retried and its errors are not logged on each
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
        // Copied before the next line moves the key away.
        if (keysInOrder) keysInOrder->push_back(key);
        // emplace keeps the first value if a key comes twice.
        into.emplace(std::move(key), std::move(value));
    }
}

std::string LocalizationManager::GetValue(std::string_view key) {
    EnsureLoaded();
    if (languageNum != CHINESE) return std::string(key);
    auto it = dic.find(std::string(key));
    return it == dic.end() ? std::string(key) : it->second;
}

std::string LocalizationManager::GetDialogValue() {
    EnsureLoaded();
    if (dialogKeys.empty()) {
        engine::Log::Warning("LocalizationManager: no speech lines in DialogData");
        return {};
    }
    // The upper bound is excluded, so the last line is never drawn; one line gives 0.
    const int count = static_cast<int>(dialogKeys.size());
    // With three lines the draw is range_(0, 2), giving 0 or 1.
    int index = range_ ? range_(0, count - 1) : 0;
    if (index < 0 || index >= count) index = 0;
    const std::string& key = dialogKeys[static_cast<std::size_t>(index)];
    // The key came from the same table load, so operator[] finds it and inserts nothing.
    return languageNum != CHINESE ? key : dicDialog[key];
}

}  // namespace game
