/*
 * Answers questions about the tables the instance holds and the fixed ones: which row a number
 * stands for, what a text field means, what a chance gives. Level, boss, gun and outfit numbers
 * count from 1 and are checked or clamped before they become indices. Stage rows are returned as
 * copies; boss, gun and unlock rows as pointers into the vectors, which must not be kept once
 * those tables are replaced.
 */
#include "game/data/DataConfig.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

template <typename Row>
const Row* RowAt(const std::vector<Row>& rows, int number) {
    // The test for numbers below 1 comes first, as a negative would turn into a huge size_t in the
    // cast.
    if (number < 1 || static_cast<std::size_t>(number) > rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(number) - 1];
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

DataConfig& DataConfig::Instance() {
    static DataConfig instance;
    return instance;
}

int DataConfig::LastLevel() const {
    return stageData.size() < 2 ? 0 : static_cast<int>(stageData.size()) - 1;
}

StageData DataConfig::StageFor(int level) const {
    if (stageData.empty()) return StageData{};
    // At least 1, because std::clamp needs its upper bound not below the lower one. With ten rows
    // the last level is 9, so level 12 uses index 8.
    const int last = std::max(LastLevel(), 1);
    const int row = std::clamp(level, 1, last) - 1;
    return stageData[static_cast<std::size_t>(row)];
}

StageData DataConfig::NextStageFor(int level) const {
    if (stageData.empty()) return StageData{};
    const int last = std::max(LastLevel(), 1);
    // The clamped level, not reduced by one, is already the index of the following row: level 9 of
    // ten rows gives index 9. The min matters for a single-row table, where 1 becomes 0.
    const std::size_t row = std::min(static_cast<std::size_t>(std::clamp(level, 1, last)), stageData.size() - 1);
    return stageData[row];
}

const BossData* DataConfig::BossAt(int bossID) const {
    return RowAt(bossData, bossID);
}
const GunData* DataConfig::GunAt(int gunNum) const {
    return RowAt(gunData, gunNum);
}
const GunUnlockData* DataConfig::GunUnlockAt(int gunNum) const {
    return RowAt(gunUnlockData, gunNum);
}
const SkinUnlockData* DataConfig::SkinUnlockAt(int outfitNum) const {
    return RowAt(skinUnlockData, outfitNum);
}

std::int32_t DataConfig::HitAndKillAt(std::size_t row, int column) const {
    if (row >= hitAndKillData.size() || column < 0) return 0;
    const std::vector<std::int32_t>& fields = hitAndKillData[row];
    return static_cast<std::size_t>(column) < fields.size() ? fields[static_cast<std::size_t>(column)] : 0;
}

std::optional<int> DataConfig::TryIntParse(std::string_view text) {
    text = Trim(text);
    // A blank field counts as empty, so a line's trailing carriage return never matters.
    if (text.empty()) return 0;
    // std::from_chars takes no leading plus, so it is removed here; the second sign check keeps
    // "+-5" from being read as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Overflow sets `ec`, and leftover characters, as in "12x", leave `ptr` short of the end.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

int DataConfig::GetIntParse(std::string_view text) {
    return TryIntParse(text).value_or(0);
}

// A score of 3 stops at the row for 5 and gets the rate of the row for 0, 100 / 100 = 1. A score
// of 0 or less stops at the first row, with nothing remembered, and gives 0.
float DataConfig::GetAimingRate(int score) {
    int remembered = 0;
    for (const AccuracyRow& row : enemy_accuracy) {
        // The row reached gives the rate of the row before it.
        if (row.score >= score) return static_cast<float>(remembered) / 100.0f;
        remembered = row.rate;
    }
    return 1.0f;
}

int DataConfig::RandomBox(int gainHelmetNumOfInnings, engine::Random& random) {
    if (gainHelmetNumOfInnings >= HELMET_MAX) return BOX_GUN;
    int sum = 0;
    for (const int weight : box_content) sum += weight;
    const int draw = random.Range(0, sum);
    int total = 0;
    for (std::size_t kind = 0; kind < box_content.size(); ++kind) {
        total += box_content[kind];
        // With weights 2 and 8 the totals are 2 and 10: draws 0 and 1 give a helmet, 2 to 9 a gun.
        if (draw < total) return static_cast<int>(kind);
    }
    return BOX_GUN;
}

std::optional<engine::Color> DataConfig::TryHexToColor(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    float parts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto high = HexDigit(text[2 * i]);
        const auto low = HexDigit(text[2 * i + 1]);
        if (!high || !low) return std::nullopt;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
        parts[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

engine::Color DataConfig::HexToColor(std::string_view text) {
    if (const auto color = TryHexToColor(text)) return *color;
    engine::Log::Error("DataConfig: colour \"" + std::string(text) + "\" is not eight hexadecimal digits; using white");
    return engine::Color::White();
}

}  // namespace game
