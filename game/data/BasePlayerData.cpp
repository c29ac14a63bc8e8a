/*
 * Converts player records to and from JSON through nlohmann's to_json and from_json hooks. Writing
 * sets the members in a fixed order, while reading looks them up by name. The reading helpers
 * throw std::invalid_argument on a wrong type or range, and from_json hands over its result only
 * after all members have passed.
 */
#include "game/data/BasePlayerData.h"

#include <limits>
#include <stdexcept>

#include "game/data/SerializationHelper.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Takes integers and whole-valued floats: 7 and 7.0 both give 7, 7.5 throws. `member` only serves
// the error text.
std::int32_t ReadInt32(const Json& value, const char* member) {
    std::int64_t whole = 0;
    if (value.is_number_integer()) {
        // Checked before the conversion to signed, where a huge value would wrap: 2^64 - 1 would
        // become -1 and pass the range test at the end.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            throw std::invalid_argument(std::string(member) + " is out of range");
        }
        whole = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range test must precede the casts, since casting a double that does not fit is
        // undefined. Written as a negation, it also refuses NaN, for which both comparisons are
        // false.
        if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument(std::string(member) + " is out of range");
        }
        if (d != static_cast<double>(static_cast<std::int64_t>(d))) {
            throw std::invalid_argument(std::string(member) + " must be a whole number");
        }
        whole = static_cast<std::int64_t>(d);
    } else {
        throw std::invalid_argument(std::string(member) + " must be a number, not " + value.type_name());
    }
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
        throw std::invalid_argument(std::string(member) + " is out of range");
    }
    return static_cast<std::int32_t>(whole);
}

void ReadMember(const Json& j, const char* member, std::int32_t& out) {
    if (auto it = j.find(member); it != j.end() && !it->is_null()) out = ReadInt32(*it, member);
}

void ReadMember(const Json& j, const char* member, std::string& out) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) {
        throw std::invalid_argument(std::string(member) + " must be a string, not " + it->type_name());
    }
    out = it->get<std::string>();
}

}  // namespace

void to_json(Json& j, const BasePlayerData& d) {
    j = Json::object();
    j["uId"] = d.uId;
    j["score"] = d.score;
    j["name"] = d.name;
    j["icon"] = d.icon;
    j["rank"] = d.rank;
    j["money"] = d.money;
    j["moneyUnit"] = d.moneyUnit;
    j["fbId"] = d.fbId;
    j["fbName"] = d.fbName;
    Json scores = Json::object();
    // Stages keep the order in which the map holds them.
    for (const auto& [stage, value] : d.stageScores) scores[stage] = value;
    j["stageScores"] = std::move(scores);
}

void from_json(const Json& j, BasePlayerData& d) {
    if (!j.is_object())
        throw std::invalid_argument(std::string("a player record must be an object, not ") + j.type_name());
    // Filled apart from `d`, so a throw halfway leaves `d` untouched, and members that are missing
    // or null end with the defaults, not with the old contents of `d`.
    BasePlayerData read;
    ReadMember(j, "uId", read.uId);
    ReadMember(j, "score", read.score);
    ReadMember(j, "name", read.name);
    ReadMember(j, "icon", read.icon);
    ReadMember(j, "rank", read.rank);
    ReadMember(j, "money", read.money);
    ReadMember(j, "moneyUnit", read.moneyUnit);
    ReadMember(j, "fbId", read.fbId);
    ReadMember(j, "fbName", read.fbName);
    if (auto it = j.find("stageScores"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            throw std::invalid_argument(std::string("stageScores must be an object, not ") + it->type_name());
        }
        // Unlike a null member, a null stage score is an error, because ReadInt32 is called
        // directly.
        for (const auto& [stage, value] : it->items()) read.stageScores[stage] = ReadInt32(value, "a stage score");
    }
    d = std::move(read);
}

std::string BasePlayerData::ToString() const {
    return SerializationHelper::ToJson(this);
}

}  // namespace game
