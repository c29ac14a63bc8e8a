/*
 * Checks the small helpers in Extensions: time stamps as decimal milliseconds, MD5 as hex text,
 * and the test for missing or empty strings. Time stamps run as named cases, the others as plain
 * comparisons with known results.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "game/data/Extensions.h"

namespace game {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::system_clock;

// `name` becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct StampCase {
    const char* name;
    system_clock::duration sinceEpoch;
    const char* text;
};

class TimeStamp : public ::testing::TestWithParam<StampCase> {};

// Truncation shows before the epoch: -999 microseconds gives 0 and -1001 gives -1, where rounding
// down would give -1 and -2.
TEST_P(TimeStamp, IsWholeMillisecondsTruncatedTowardZero) {
    EXPECT_EQ(Extensions::GetTimeStamp(system_clock::time_point(GetParam().sinceEpoch)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Extensions, TimeStamp,
                         ::testing::Values(StampCase{"TheEpoch", system_clock::duration::zero(), "0"},
                                           StampCase{"OneMillisecondAfter", milliseconds(1), "1"},
                                           StampCase{"999MicrosecondsAfter", microseconds(999), "0"},
                                           StampCase{"1999MicrosecondsAfter", microseconds(1999), "1"},
                                           StampCase{"999MicrosecondsBefore", microseconds(-999), "0"},
                                           StampCase{"1001MicrosecondsBefore", microseconds(-1001), "-1"},
                                           StampCase{"ADayIn2024", milliseconds(1709634615123LL), "1709634615123"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Extensions, Md5IsThirtyTwoLowercaseHexDigits) {
    EXPECT_EQ(Extensions::GetMD5WithString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Extensions::GetMD5WithString("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // The hash covers the bytes of the text, here two characters of three bytes each in UTF-8, so
    // it depends on the encoding of this source.
    EXPECT_EQ(Extensions::GetMD5WithString("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
    const std::string signed_ = Extensions::GetMD5WithString("salt1234abcd1709634615123");
    // Checks only the form. regex_match must match the whole string, so a longer or shorter result
    // fails.
    EXPECT_TRUE(std::regex_match(signed_, std::regex("[0-9a-f]{32}"))) << signed_;
}

TEST(Extensions, NullOrEmpty) {
    EXPECT_TRUE(Extensions::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(""));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(std::string()));
    // A lone space counts as content; nothing is trimmed.
    EXPECT_FALSE(Extensions::IsNullOrEmpty(" "));
    EXPECT_FALSE(Extensions::IsNullOrEmpty(std::string("x")));
}

}  // namespace
}  // namespace game
