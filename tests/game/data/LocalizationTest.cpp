/*
 * Checks how "key=value" translation texts are parsed, and how a manager looks up translations and
 * draws dialog lines from them. The parser is called directly on strings. The manager comes from a
 * fixture that hands it two callbacks, one serving named texts from a map and one drawing random
 * numbers while noting the bounds asked for. A test fills the map, calls Make, picks language 0
 * where it wants translations, and then queries the manager.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/data/LocalizationManager.h"
#include "game/data/TranslationText.h"
#include "tests/game/data/DataTestSupport.h"

namespace game {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

struct LineCase {
    const char* name;
    const char* text;
    Entries entries;
};

class TranslationLines : public ::testing::TestWithParam<LineCase> {};

// A line with no equals sign, or with two, is dropped without an error, so the error list must
// stay empty for these cases too.
TEST_P(TranslationLines, OneEqualsSignMakesAnEntry) {
    const auto table = TranslationText::Parse("LanguageData", GetParam().text);
    EXPECT_EQ(table.entries, GetParam().entries);
    EXPECT_TRUE(table.errors.empty());
}

// Lines end at '\n' alone: " score = 分数 \r\nbest=最佳\r" keeps its spaces and both '\r'. In the raw
// string, \n is a backslash and a letter, which must come through as those two characters.
INSTANTIATE_TEST_SUITE_P(
    LocalizationManager, TranslationLines,
    ::testing::Values(
        LineCase{"NoEqualsSign", "best score", {}},
        LineCase{"OneEqualsSign", "best score=最高分", {{"best score", "最高分"}}},
        LineCase{"TwoEqualsSigns", "a=b=c", {}}, LineCase{"EndsInItsOnlyEqualsSign", "level=", {{"level", ""}}},
        LineCase{"StartsWithIt", "=x", {{"", "x"}}},
        LineCase{"NothingTrimmed", " score = 分数 \r\nbest=最佳\r", {{" score ", " 分数 \r"}, {"best", "最佳\r"}}},
        LineCase{"FirstLineCounts", "New=新\nkill=击杀\n", {{"New", "新"}, {"kill", "击杀"}}},
        LineCase{"BlankLinesIgnored", "\n\na=1\n\n", {{"a", "1"}}},
        LineCase{"EscapedLineBreak",
                 R"(get helmet for \n securing=获得头盔\n抵挡)",
                 {{"get helmet for \n securing", "获得头盔\n抵挡"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizationManager, ARepeatedKeyIsReportedWithItsLineAndTheFirstIsKept) {
    const auto table = TranslationText::Parse("LanguageData", "a=1\nb=2\n\na=3\n");
    EXPECT_EQ(table.entries, (Entries{{"a", "1"}, {"b", "2"}}));
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_EQ(table.errors[0], "LanguageData line 4: repeated key \"a\"; the first one is kept");
}

// A manager over texts given here.
struct Fixture {
    // std::less<> lets find() take the string_view as it is, without building a std::string.
    std::map<std::string, std::string, std::less<>> resources;
    // The fixed seed makes the draws the same in every run.
    engine::Random random{3};
    std::vector<std::pair<int, int>> ranges;

    // Both callbacks capture this, so the fixture must outlive the manager and stay where it is;
    // the tests declare it first for that reason.
    LocalizationManager Make() {
        return LocalizationManager(
            [this](std::string_view name) -> std::optional<std::string> {
                auto it = resources.find(name);
                // An absent resource differs from an empty one: absence is logged as a load error,
                // so tests that don't want that set the text to "".
                if (it == resources.end()) return std::nullopt;
                return it->second;
            },
            [this](int a, int b) {
                ranges.emplace_back(a, b);
                return random.Range(a, b);
            });
    }
};

TEST(LocalizationManager, InEnglishEveryKeyComesBackUnchanged) {
    Fixture f;
    f.resources["LanguageData"] = "best=最佳\nscore=分数\n";
    f.resources["DialogData"] = "";
    auto manager = f.Make();
    EXPECT_EQ(manager.LanguageNum(), 1);
    for (const char* key : {"best", "score", "missing", ""}) EXPECT_EQ(manager.GetValue(key), key);
}

TEST(LocalizationManager, InChineseKnownKeysAreTranslated) {
    Fixture f;
    f.resources["LanguageData"] = "best=最佳\nlevel=\n";
    f.resources["DialogData"] = "";
    auto manager = f.Make();
    manager.SetLanguageNum(0);
    EXPECT_EQ(manager.GetValue("best"), "最佳");
    // A key found with an empty value gives the empty text; only a key that isn't found falls back
    // to itself.
    EXPECT_EQ(manager.GetValue("level"), "");
    EXPECT_EQ(manager.GetValue("missing"), "missing");
}

// "2 of 10" fits "{0} of {1}" with 2 and 10, which then fill the same places in "第{0}个，共{1}个". A
// number may have several digits, as in "Skip in 12 s".
TEST(LocalizationManager, ATextShowingNumbersIsFoundByItsPattern) {
    Fixture f;
    f.resources["LanguageData"] = "Skip in {0} s={0}秒后可跳过\n{0} of {1}=第{0}个，共{1}个\nTop 3=前三名\n";
    f.resources["DialogData"] = "";
    auto manager = f.Make();
    manager.SetLanguageNum(0);
    const std::pair<const char*, const char*> cases[] = {
        {"Skip in 4 s", "4秒后可跳过"},
        {"Skip in 12 s", "12秒后可跳过"},
        {"2 of 10", "第2个，共10个"},
        {"Top 3", "前三名"},         // a whole entry comes first
        {"Top 4", "Top 4"},          // no pattern for it
        {"Skip in s", "Skip in s"},  // no number
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(manager.GetValue(text), shown) << text;
    manager.SetLanguageNum(1);
    EXPECT_EQ(manager.GetValue("Skip in 4 s"), "Skip in 4 s");
}

TEST(LocalizationManager, RepeatedKeysAndMissingResourcesAreLogged) {
    Fixture f;
    f.resources["LanguageData"] = "best=最佳\nbest=更好\n";
    // The capture has to be in place before the manager first reads its resources, since the
    // errors are logged then.
    save_test::LogCapture log;
    auto manager = f.Make();
    manager.SetLanguageNum(0);
    EXPECT_EQ(manager.GetValue("best"), "最佳");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LanguageData line 2: repeated key \"best\""));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "load DialogData error"));
    // One repeated key and one missing resource make the two errors.
    EXPECT_EQ(manager.Errors().size(), 2u);
}

TEST(LocalizationManager, TheResourcesAreReadOnceAtFirstUse) {
    Fixture f;
    f.resources["LanguageData"] = "a=1\n";
    f.resources["DialogData"] = "x=y\n";
    auto manager = f.Make();
    manager.SetLanguageNum(0);
    // Changed after Make and SetLanguageNum, yet still seen, so neither of them reads the texts.
    // The change to "a=3" comes after the first lookup and goes unnoticed.
    f.resources["LanguageData"] = "a=2\n";
    EXPECT_EQ(manager.GetValue("a"), "2");
    f.resources["LanguageData"] = "a=3\n";
    EXPECT_EQ(manager.GetValue("a"), "2");
}

struct DialogCase {
    const char* name;
    const char* text;
    std::set<std::string> drawn;
};

class DialogDraw : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogDraw, NeverDrawsTheLastLine) {
    Fixture f;
    f.resources["LanguageData"] = "";
    f.resources["DialogData"] = GetParam().text;
    auto manager = f.Make();
    save_test::LogCapture quiet;  // an empty table warns on every draw
    std::set<std::string> drawn;
    // With at most two possible lines, 300 draws leave practically no chance of missing one. A
    // single line is the exception to the rule and is still drawn, and an empty table gives "".
    for (int i = 0; i < 300; ++i) drawn.insert(manager.GetDialogValue());
    EXPECT_EQ(drawn, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    LocalizationManager, DialogDraw,
    ::testing::Values(DialogCase{"ThreeLines", "You!=你！\nStop=站住\nRun=快跑\n", {"You!", "Stop"}},
                      DialogCase{"TwoLines", "You!=你！\nStop=站住", {"You!"}},
                      DialogCase{"OneLine", "You!=你！\n", {"You!"}}, DialogCase{"NoLines", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizationManager, TheDialogDrawSpansTheLinesButTheLast) {
    Fixture f;
    f.resources["LanguageData"] = "";
    f.resources["DialogData"] = "a=1\nb=2\nc=3\nd=4\n";
    auto manager = f.Make();
    manager.GetDialogValue();
    ASSERT_EQ(f.ranges.size(), 1u);
    EXPECT_EQ(f.ranges[0], std::make_pair(0, 3));  // 3 excluded
}

TEST(LocalizationManager, InChineseTheDialogLineIsTheTranslation) {
    Fixture f;
    f.resources["LanguageData"] = "";
    f.resources["DialogData"] = "You!=你！\nStop=站住\n";
    auto manager = f.Make();
    manager.SetLanguageNum(0);
    // Two lines leave only index 0 to draw, so the result doesn't depend on the seed.
    EXPECT_EQ(manager.GetDialogValue(), "你！");
}

}  // namespace
}  // namespace game
