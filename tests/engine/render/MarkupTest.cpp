#include <gtest/gtest.h>

#include "engine/render/Markup.h"

namespace engine {
namespace {

constexpr Color kGold{1, 233.0f / 255, 53.0f / 255, 1};
constexpr Color kRed{1, 0, 0, 1};

TEST(Markup, SplitsTextIntoLinesAndColourRuns) {
    struct Case {
        std::string text;
        std::vector<TextLine> lines;
    };
    const std::vector<Case> cases = {
        {"", {TextLine{}}},
        {"plain", {{{{"plain", std::nullopt}}}}},
        {"level [ffe935]5[-] boss", {{{{"level ", std::nullopt}, {"5", kGold}, {" boss", std::nullopt}}}}},
        {"[FF0000]red[-]", {{{{"red", kRed}}}}},
        // Nested colours: "[-]" returns to the outer one.
        {"[ff0000]a[ffe935]b[-]c[-]d", {{{{"a", kRed}, {"b", kGold}, {"c", kRed}, {"d", std::nullopt}}}}},
        // A colour that is never ended runs to the end, across line breaks.
        {"[ff0000]one\ntwo", {{{{"one", kRed}}}, {{{"two", kRed}}}}},
        {"a\n\nb", {{{{"a", std::nullopt}}}, TextLine{}, {{{"b", std::nullopt}}}}},
        // Unterminated tags and bad hex digits are plain text.
        {"[ff0000", {{{{"[ff0000", std::nullopt}}}}},
        {"x[ffe93", {{{{"x[ffe93", std::nullopt}}}}},
        {"[gg0000]x", {{{{"[gg0000]x", std::nullopt}}}}},
        {"[ff00001]x", {{{{"[ff00001]x", std::nullopt}}}}},
        {"[b]bold", {{{{"[b]bold", std::nullopt}}}}},
        {"[]", {{{{"[]", std::nullopt}}}}},
        // A "[-]" with nothing to end is dropped.
        {"a[-]b", {{{{"ab", std::nullopt}}}}},
        {"[-", {{{{"[-", std::nullopt}}}}},
        {"完成 [ffe935](3)[-]", {{{{"完成 ", std::nullopt}, {"(3)", kGold}}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseMarkup(c.text), c.lines) << c.text;
    }
}

TEST(Markup, StripKeepsTheShownText) {
    EXPECT_EQ(StripMarkup("the [ffe935]5th level[-] boss\nnext"), "the 5th level boss\nnext");
    EXPECT_EQ(StripMarkup("[zz]x[-]"), "[zz]x");
}

}  // namespace
}  // namespace engine
