/*
 * Checks the DataConfig helpers and constants that need no loaded table: number and colour
 * parsing, the aiming rate, the random box and the fixed values. Number parsing and aiming run as
 * parameterised cases. The box tests rest on engine::Random giving the same draws for the same
 * seed, so a second generator can show which draw the box took, or that it took none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/DataConfig.h"

namespace game {
namespace {

struct IntCase {
    std::string_view text;
    std::optional<int> expected;  // nothing: not a whole number
};

class DataConfigIntParse : public ::testing::TestWithParam<IntCase> {};

TEST_P(DataConfigIntParse, ReadsWholeNumbersAndRefusesTheRest) {
    const IntCase& c = GetParam();
    EXPECT_EQ(DataConfig::TryIntParse(c.text), c.expected) << '"' << c.text << '"';
    // GetIntParse turns a refusal into 0, so its result alone cannot tell "x" from "0";
    // TryIntParse can.
    EXPECT_EQ(DataConfig::GetIntParse(c.text), c.expected.value_or(0));
}

// Spaces, tabs and line ends around a number are dropped, and blank text counts as 0. One sign is
// allowed, and the value must fit an int: 2147483647 passes and 2147483648 is refused. The lowest
// int is written as -2147483647 - 1 because C++ has no negative literals, and 2147483648 by itself
// does not fit an int.
INSTANTIATE_TEST_SUITE_P(Texts, DataConfigIntParse,
                         ::testing::Values(IntCase{"", 0}, IntCase{"42", 42}, IntCase{"-7", -7}, IntCase{"+7", 7},
                                           IntCase{" 12 ", 12}, IntCase{"12\r", 12}, IntCase{"\t3\r\n", 3},
                                           IntCase{"\r", 0}, IntCase{"   ", 0}, IntCase{"0", 0},
                                           IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", -2147483647 - 1},
                                           IntCase{"2147483648", std::nullopt}, IntCase{"99999999999", std::nullopt},
                                           IntCase{"x", std::nullopt}, IntCase{"1x", std::nullopt},
                                           IntCase{"2.5", std::nullopt}, IntCase{"1e3", std::nullopt},
                                           IntCase{"1 2", std::nullopt}, IntCase{"-", std::nullopt},
                                           IntCase{"+", std::nullopt}, IntCase{"+-1", std::nullopt},
                                           IntCase{"--1", std::nullopt}, IntCase{"0x10", std::nullopt}));

struct AimCase {
    int score;
    float rate;
};

class DataConfigAimingRate : public ::testing::TestWithParam<AimCase> {};

// In these cases the rate is 0 up to score 0 and 1 from score 1 on. 10000 lies past the last
// threshold, 9999, and still gets 1.
TEST_P(DataConfigAimingRate, IsTheRateOfTheRowBeforeTheFirstReachedThreshold) {
    EXPECT_FLOAT_EQ(DataConfig::GetAimingRate(GetParam().score), GetParam().rate) << GetParam().score;
}

// The first row (threshold 0) is reached at once at score 0, with nothing before it.
INSTANTIATE_TEST_SUITE_P(Scores, DataConfigAimingRate,
                         ::testing::Values(AimCase{-5, 0.0f}, AimCase{0, 0.0f}, AimCase{1, 1.0f}, AimCase{5, 1.0f},
                                           AimCase{40, 1.0f}, AimCase{9999, 1.0f}, AimCase{10000, 1.0f}));

TEST(DataConfigRandomBox, AlwaysGivesAGunOnceThreeHelmetsWereGained) {
    engine::Random random(7);
    for (int helmets : {3, 4, 100}) {
        // Repeated because a single gun proves little: a box that still drew by weight would give
        // one eight times in ten.
        for (int i = 0; i < 200; ++i) EXPECT_EQ(DataConfig::RandomBox(helmets, random), DataConfig::BOX_GUN);
    }
}

// Both generators start from the same seed, so their next values agree only if the box left `used`
// where it was. The wide range makes a chance match very unlikely.
TEST(DataConfigRandomBox, ThreeHelmetsUseNoDraw) {
    engine::Random used(11);
    engine::Random untouched(11);
    DataConfig::RandomBox(3, used);
    EXPECT_EQ(used.Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(DataConfigRandomBox, GivesAHelmetAboutTwiceInTenBelowThreeHelmets) {
    engine::Random random(12345);
    int helmets = 0;
    constexpr int DRAWS = 20000;
    for (int i = 0; i < DRAWS; ++i) {
        // i % 3 runs through 0, 1 and 2 helmets, the counts for which the box still draws.
        const int box = DataConfig::RandomBox(i % 3, random);
        ASSERT_TRUE(box == DataConfig::BOX_HELMET || box == DataConfig::BOX_GUN);
        if (box == DataConfig::BOX_HELMET) ++helmets;
    }
    // The weights 2 and 8 make a share of 2 / 10. With 20000 draws about 4000 helmets are expected
    // and roughly 3600 to 4400 accepted. The fixed seed makes the outcome the same on every run.
    EXPECT_NEAR(static_cast<double>(helmets) / DRAWS, 0.2, 0.02);
}

TEST(DataConfigRandomBox, MapsTheDrawOntoTheWeights) {
    // Draws 0 and 1 fall in the helmet's weight of 2, 2 to 9 in the gun's 8: find
    // seeds for both kinds by replaying the same draw the box makes.
    bool sawHelmet = false;
    bool sawGun = false;
    for (std::uint64_t seed = 0; seed < 64; ++seed) {
        engine::Random probe(seed);
        const int draw = probe.Range(0, 10);
        // A fresh generator with the same seed, because `probe` has already spent the draw that
        // the box is about to make.
        engine::Random random(seed);
        const int box = DataConfig::RandomBox(0, random);
        EXPECT_EQ(box, draw < 2 ? DataConfig::BOX_HELMET : DataConfig::BOX_GUN) << "draw " << draw;
        (box == DataConfig::BOX_HELMET ? sawHelmet : sawGun) = true;
    }
    // Without these two checks the loop could pass having met only one kind of box.
    EXPECT_TRUE(sawHelmet);
    EXPECT_TRUE(sawGun);
}

// Two digits per channel, divided by 255: ec is 14 * 16 + 12 = 236 and 4e is 4 * 16 + 14 = 78.
// Alpha comes last.
TEST(DataConfigHexToColor, ReadsRedGreenBlueAlpha) {
    const engine::Color c = DataConfig::HexToColor("ffec4eff");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 236.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 78.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(DataConfigHexToColor, AcceptsUpperCaseAndZeroes) {
    const engine::Color c = DataConfig::HexToColor("00FF8000");
    EXPECT_FLOAT_EQ(c.r, 0.0f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 0.0f);
}

// The texts are too short, too long, or eight characters with one that is not a hex digit.
// TryHexToColor answers with nothing, whereas HexToColor falls back to white and logs exactly one
// error.
TEST(DataConfigHexToColor, RefusesAnythingButEightHexDigitsWithoutReadingPastTheText) {
    for (std::string_view bad : {"", "ffec4e", "#ffec4eff", "ffec4eff00", "ffec4egg", "ffec 4ef"}) {
        EXPECT_FALSE(DataConfig::TryHexToColor(bad).has_value()) << bad;
        int errors = 0;
        // Installed after the TryHexToColor call, so only errors logged from HexToColor are
        // counted.
        engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view) {
            if (level == engine::LogLevel::Error) ++errors;
        });
        EXPECT_EQ(DataConfig::HexToColor(bad), engine::Color::White()) << bad;
        EXPECT_EQ(errors, 1) << bad;
    }
}

// The enum values are pinned as numbers because table columns such as unlockModeNum store them
// that way; renumbering would change what existing rows mean.
TEST(DataConfigConstants, HoldTheFixedTables) {
    EXPECT_EQ(DataConfig::box_content[DataConfig::BOX_HELMET], 2);
    EXPECT_EQ(DataConfig::box_content[DataConfig::BOX_GUN], 8);
    EXPECT_EQ(DataConfig::ORNAMENT_NAME[0], "qiche");
    EXPECT_EQ(DataConfig::ORNAMENT_NAME[1], "dengzi");
    EXPECT_EQ(DataConfig::ORNAMENT_NAME[2], "streetLamp");
    // Stops here on a wrong size, before front() and back() are read.
    ASSERT_EQ(DataConfig::enemy_accuracy.size(), 9u);
    EXPECT_EQ(DataConfig::enemy_accuracy.front().score, 0);
    EXPECT_EQ(DataConfig::enemy_accuracy.back().score, 9999);
    EXPECT_EQ(static_cast<int>(DataConfig::UNLOCK_NUM::KillBoss), 11);
    EXPECT_EQ(static_cast<int>(DataConfig::UNLOCK_NUM::HaveCoin), 13);
    EXPECT_EQ(static_cast<int>(DataConfig::BossColor::Black), 5);
    EXPECT_EQ(static_cast<int>(DataConfig::EnemyColor::Yellow), 3);
    EXPECT_EQ(DataConfig::NO_VIDEO_TEXT, "The AD is loading");
}

}  // namespace
}  // namespace game
