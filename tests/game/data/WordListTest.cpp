/*
 * Exercises the word lists, the lookup of texts by code built on them, and labels that show those
 * texts. The fixture writes small JSON lists into a temporary asset folder and stacks the
 * resources, the config and I18N on it. The label tests add an engine over the same folder and
 * hand each text component a pointer to the fixture's I18N, so a language switch there reaches
 * components living in the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "game/data/ExResources.h"
#include "game/data/GameConfig.h"
#include "game/data/I18N.h"
#include "game/data/I18NText.h"
#include "game/data/LangObject.h"
#include "tests/game/data/DataTestSupport.h"

namespace game {
namespace {

// Code 4 names {1} before {0}, so filling placeholders by number gives a different result from
// filling them from left to right.
constexpr const char* kEnglish =
    R"([{"id":1,"key":"1","word":"Start"},{"id":2,"key":"2","word":"Shop"},{"id":3,"key":"3","word":"Get {0} coins"},)"
    R"({"id":4,"key":"4","word":"{1} of {0}"}])";
// Code 2 is absent and the entry with id 5 repeats key 3, so three entries leave two words: codes
// are told apart by key, not by id.
constexpr const char* kChinese =
    R"([{"id":1,"key":"1","word":"开始"},{"id":3,"key":"3","word":"获得{0}金币"},{"id":5,"key":"3","word":"重复"}])";

class WordListTest : public ::testing::Test {
protected:
    // The members below are already constructed when this body writes the files, so the lists must
    // be read on demand, not while resources, config or i18n are being built.
    WordListTest() {
        assets.Write("Jsons/Words/English.json", kEnglish);
        assets.Write("Jsons/Words/Chinese.json", kChinese);
        assets.Write("Jsons/Words/Korean.json", "[{\"id\":1,\"key\":\"1\",\"word\":\"시작\"}]");
        assets.Write("Jsons/Settings.json", R"({"id":9,"key":"k","word":"w"})");
        assets.Write("img/logo.txt", "logo");
    }

    // Declaration order matters from here on: resources takes its root from assets, config points
    // at resources and i18n is given config, so each comes after what it uses and is destroyed
    // before it.
    save_test::TempAssets assets;
    save_test::LogCapture log;  // the Chinese list repeats a code on purpose
    engine::Resources resources{assets.Root()};
    GameConfig config{&resources};
    std::string systemLanguage = "Chinese";
    I18N i18n{config, [this] { return systemLanguage; }};
};

TEST_F(WordListTest, SwitchLanguageLoadsTheNamedList) {
    const auto words = config.SwitchLanguage("Chinese");
    EXPECT_EQ(words.at("1"), "开始");
    EXPECT_EQ(words.size(), 2u);
    EXPECT_EQ(config.Words(), words);
}

TEST_F(WordListTest, AnUnknownLanguageFallsBackToEnglish) {
    // No list of this name is written, and word 2 exists in the English list but not in the
    // Chinese one, so finding it proves which list was used.
    const auto words = config.SwitchLanguage("Klingon");
    EXPECT_EQ(words.at("2"), "Shop");
}

TEST_F(WordListTest, ARepeatedCodeIsReportedAndTheFirstKept) {
    const auto words = config.SwitchLanguage("Chinese");
    EXPECT_EQ(words.at("3"), "获得{0}金币");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Jsons/Words/Chinese entry 3: repeated key \"3\""));
}

TEST_F(WordListTest, ParseConfigReadsJsonBelowTheConfigFolder) {
    auto entry = config.ParseConfig<LangObject>("Settings");
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, (LangObject{9, "k", "w"}));

    // A missing file gives a result that tests false, and the error names it without the folder.
    EXPECT_FALSE(config.ParseConfig<LangObject>("Missing"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "load Missing error"));
}

TEST_F(WordListTest, ExResourcesLoadsByFolderAndName) {
    EXPECT_EQ(ExResources::Load<std::string>(resources, ExResources::IMG_PATH, "logo"), "logo");
    // With an empty folder the name carries the whole path below the root and reaches the same
    // file, img/logo.txt, again without its extension.
    EXPECT_EQ(ExResources::Load<std::string>(resources, "", "img/logo"), "logo");
    EXPECT_FALSE(ExResources::Load<int>(resources, ExResources::IMG_PATH, "logo"));
    EXPECT_FALSE(ExResources::Load<std::string>(resources, ExResources::IMG_PATH, "none"));
}

TEST_F(WordListTest, TheFirstLookupLoadsTheSystemLanguage) {
    // Constructing I18N loads nothing; the language stays empty until a lookup needs a list.
    EXPECT_EQ(i18n.CurLanguage(), "");
    EXPECT_EQ(i18n.GetText("1"), "开始");
    EXPECT_EQ(i18n.CurLanguage(), "Chinese");
}

TEST_F(WordListTest, GetTextSubstitutesNumberedPlaceholders) {
    i18n.Init("English");
    EXPECT_EQ(i18n.GetText("3", {"200"}), "Get 200 coins");
    EXPECT_EQ(i18n.GetText("4", {"5", "2"}), "2 of 5");
    EXPECT_EQ(i18n.GetText("3"), "Get {0} coins");
    // An unknown code gives an empty text, not the code itself.
    EXPECT_EQ(i18n.GetText("404", {"x"}), "");
    // Inserted arguments are not scanned again: {1} becomes x and {0} becomes the literal text
    // {1}. Replacing one after the other over the whole string would give "x of x".
    EXPECT_EQ(i18n.GetText("4", {"{1}", "x"}), "x of {1}");
    EXPECT_EQ(i18n.GetText("3", {}), "Get {0} coins");
}

// Texts on labels, in a scene.
class I18NTextTest : public WordListTest {
protected:
    I18NTextTest() {
        engine::EngineConfig cfg;
        cfg.assetsDir = assets.Root();
        engine = std::make_unique<engine::Engine>(std::move(cfg));
    }

    // Set up before it first wakes, as a template would.
    I18NText& MakeText(const std::string& code) {
        auto& object = engine->CreateObject("Label");
        object.SetActive(false);
        // Each call overwrites label, so a test that makes two texts has to keep the first pointer
        // itself.
        label = &object.AddComponent<engine::Label>();
        auto& text = object.AddComponent<I18NText>();
        text.i18n = &i18n;
        text.text = code;
        object.SetActive(true);
        return text;
    }

    std::unique_ptr<engine::Engine> engine;  // after i18n: destroyed first
    engine::Label* label = nullptr;
};

TEST_F(I18NTextTest, ACodeWithABarShowsTheWordWithItsArgument) {
    i18n.Init("English");
    auto& text = MakeText("");
    // The part before the first bar becomes the code and the rest the arguments: word 3 with 200
    // in place of {0}.
    text.SetText("3|200");
    EXPECT_EQ(text.Text(), "3");
    EXPECT_EQ(label->Text(), "Get 200 coins");
    EXPECT_EQ(text.LabelText(), "Get 200 coins");

    // Here a fills {0} and b fills {1}, and since the word names {1} first, b comes out in front.
    text.SetText("4|a|b");
    EXPECT_EQ(label->Text(), "b of a");
}

TEST_F(I18NTextTest, EnablingOrWritingTheCodeReappliesItWithoutArguments) {
    i18n.Init("English");
    auto& text = MakeText("1");
    EXPECT_EQ(label->Text(), "Start");  // on enable

    text.SetText("3|200");
    // Arguments last only until the text is applied again: switching the object off and on looks
    // up the bare code 3, so the placeholder shows.
    text.gameObject().SetActive(false);
    text.gameObject().SetActive(true);
    EXPECT_EQ(label->Text(), "Get {0} coins");

    text.Text("2");
    EXPECT_EQ(label->Text(), "Shop");
    text.Text("missing");
    EXPECT_EQ(label->Text(), "");
}

TEST_F(I18NTextTest, SwitchingLanguageRefreshesTheTextsOnScreen) {
    i18n.Init("English");
    auto& shown = MakeText("1");
    engine::Label* shownLabel = label;
    auto& hidden = MakeText("1");
    hidden.gameObject().SetActive(false);
    engine::Label* hiddenLabel = label;

    i18n.SwitchLanguage("Korean");
    EXPECT_EQ(i18n.CurLanguage(), "Korean");
    EXPECT_EQ(shownLabel->Text(), "시작");
    EXPECT_EQ(hiddenLabel->Text(), "Start");  // refreshed when it is shown again
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(hiddenLabel->Text(), "시작");
    (void)shown;
}

TEST_F(I18NTextTest, ADestroyedTextIsNoLongerRefreshed) {
    i18n.Init("English");
    auto& text = MakeText("1");
    // A registration left behind in i18n would make the switch below call into a destroyed
    // component.
    engine->DestroyImmediate(text.gameObject());
    EXPECT_NO_FATAL_FAILURE(i18n.SwitchLanguage("Chinese"));
}

}  // namespace
}  // namespace game
