/*
 * Checks the texts in the shipped assets folder, so a failure here usually means that an asset
 * needs editing and not the code. The fixture loads them through the same manager the game uses,
 * set to Chinese, and asks it for each screen text and each name in the balance tables. The
 * translation resources are also parsed directly to look at single entries, and the English and
 * Chinese word lists are compared code by code.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/data/DataConfig.h"
#include "game/data/GameConfig.h"
#include "game/data/LangObject.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SerializationHelper.h"
#include "game/data/TranslationText.h"
#include "game/data/UiTexts.h"

namespace game {
namespace {

// The texts as shipped.
class PackagedTexts : public ::testing::Test {
protected:
    PackagedTexts()
        : resources(TARNWICK_ASSETS_DIR), manager(Loader(), [this](int a, int b) { return random.Range(a, b); }) {
        // In English each key comes back unchanged, and Translated() would answer false for
        // everything.
        manager.SetLanguageNum(LocalizationManager::CHINESE);
    }

    LocalizationManager::TextLoader Loader() {
        return [this](std::string_view name) { return resources.LoadText(name); };
    }
    bool Translated(const std::string& english) {
        const std::string shown = manager.GetValue(english);
        // An unknown key comes back as itself, so an equal text is taken as not translated. A word
        // whose translation is spelled like the English one would therefore fail too.
        return shown != english && !shown.empty();
    }

    // Declared before the manager, as is the generator, because the manager's callbacks use both;
    // members are destroyed in reverse order.
    engine::Resources resources;
    engine::Random random{5};
    LocalizationManager manager;
};

TEST_F(PackagedTexts, TheTranslationResourcesAreWellFormed) {
    for (auto name : {LocalizationManager::LANGUAGE_RESOURCE, LocalizationManager::DIALOG_RESOURCE}) {
        const auto text = resources.LoadText(name);
        // Has to stop the test, since the text is dereferenced below.
        ASSERT_TRUE(text) << name;
        const auto table = TranslationText::Parse(name, *text);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(table.errors.empty()) << table.errors.front();
        EXPECT_FALSE(table.entries.empty()) << name;
        for (const auto& [english, chinese] : table.entries) {
            EXPECT_FALSE(english.empty()) << name;
            EXPECT_FALSE(chinese.empty()) << name << ": " << english;
            // The parser keeps carriage returns, so a file saved with Windows line ends would
            // carry one into its values.
            EXPECT_EQ(chinese.find('\r'), std::string::npos) << name << ": " << english;
        }
    }
}

TEST_F(PackagedTexts, EveryScreenTextHasATranslation) {
    // Covers just the texts listed in UiTexts::ALL; a new screen text has to be added there to be
    // checked.
    for (auto text : UiTexts::ALL) EXPECT_TRUE(Translated(std::string(text))) << "\"" << text << "\"";
}

TEST_F(PackagedTexts, EveryNameInTheBalanceTablesHasATranslation) {
    DataConfig tables;
    tables.loadData(resources);
    // The loops below would pass without checking anything if a table were empty.
    ASSERT_FALSE(tables.gunData.empty());
    ASSERT_FALSE(tables.skinUnlockData.empty());
    ASSERT_FALSE(tables.bossData.empty());
    ASSERT_FALSE(tables.achievementData.empty());
    for (const auto& gun : tables.gunData) EXPECT_TRUE(Translated(gun.name)) << "gun \"" << gun.name << "\"";
    for (const auto& outfit : tables.skinUnlockData) {
        EXPECT_TRUE(Translated(outfit.name)) << "outfit \"" << outfit.name << "\"";
    }
    for (const auto& boss : tables.bossData) EXPECT_TRUE(Translated(boss.name)) << "boss \"" << boss.name << "\"";
    for (const auto& [rank, points] : tables.achievementData)
        EXPECT_TRUE(Translated(rank)) << "rank \"" << rank << "\"";
}

TEST_F(PackagedTexts, TheBossHasSeveralLinesToSay) {
    // The last line is not drawn, so three lines are needed to leave a choice of two.
    EXPECT_GE(manager.DialogSize(), 3u);
    manager.SetLanguageNum(LocalizationManager::ENGLISH);
    EXPECT_FALSE(manager.GetDialogValue().empty());
}

TEST_F(PackagedTexts, TheWordListsHaveTheSameCodesAndPlaceholders) {
    GameConfig config(&resources);
    const auto english = config.SwitchLanguage("English");
    const auto chinese = config.SwitchLanguage("Chinese");
    ASSERT_FALSE(english.empty());
    // Equal sizes, together with the lookup of each English code below, mean that neither list has
    // a code the other lacks.
    ASSERT_EQ(english.size(), chinese.size());
    for (const auto& [code, word] : english) {
        ASSERT_TRUE(chinese.contains(code)) << code;
        for (const char* placeholder : {"{0}", "{1}"}) {
            // Compares whether the placeholder occurs at all, not how often or where, since word
            // order may differ between the languages.
            EXPECT_EQ(word.find(placeholder) == std::string::npos,
                      chinese.at(code).find(placeholder) == std::string::npos)
                << code << " " << placeholder;
        }
    }
    // Makes sure that at least one word does have a placeholder; otherwise the comparison above
    // could pass on two lists without any.
    EXPECT_NE(english.at("3").find("{0}"), std::string::npos);
}

}  // namespace
}  // namespace game
