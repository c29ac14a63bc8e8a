/*
 * Judges a player record and answers with either its uId or the first error met, never both. Text
 * input first has to pass the size, UTF-8 and parsing steps; a parsed record skips them, and both
 * then go through one template, so the member rules stay the same whichever JSON type holds the
 * record. Only uId is required: the other checked members may be absent, and members not named
 * here pass unremarked.
 */
#include "PlayerRecord.h"

#include <cstdint>
#include <limits>

#include "Limits.h"
#include "Utf8.h"

namespace server {
namespace {

template <typename J>
bool IsInt32(const J& value) {
    // Unsigned values are tested first and as 64-bit unsigned: 18446744073709551615 read as signed
    // would become -1 and pass. 2147483647 is accepted, 2147483648 is not.
    if (value.is_number_unsigned()) {
        return value.template get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        auto v = value.template get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    // Numbers held as floating point end here, as do strings and null.
    return false;
}

template <typename J>
std::string CheckText(const J& record, const char* member, std::size_t maxBytes) {
    auto it = record.find(member);
    // Absent is fine, but a member present as null is not a string and is refused.
    if (it == record.end()) return {};
    if (!it->is_string()) return std::string("record member ") + member + " is not a string";
    // The limit counts bytes, not characters: "é" uses two of them.
    if (it->template get_ref<const std::string&>().size() > maxBytes)
        return std::string("record member ") + member + " is too long";
    return {};
}

template <typename J>
std::string CheckInteger(const J& record, const char* member) {
    auto it = record.find(member);
    if (it == record.end() || IsInt32(*it)) return {};
    return std::string("record member ") + member + " is not a 32-bit integer";
}

template <typename J>
std::string CheckStageScores(const J& record) {
    auto it = record.find("stageScores");
    if (it == record.end()) return {};
    if (!it->is_object()) return "record member stageScores is not an object";
    // Tested before the loop, so an oversized object is refused without walking its members.
    if (it->size() > limits::STAGE_SCORES) return "record member stageScores has too many members";
    for (auto stage = it->begin(); stage != it->end(); ++stage) {
        if (stage.key().size() > limits::STAGE_NAME_BYTES) return "a stage name in stageScores is too long";
        if (!IsInt32(stage.value())) return "a stage score is not a 32-bit integer";
    }
    return {};
}

template <typename J>
RecordCheck CheckRecord(const J& record) {
    RecordCheck check;
    if (!record.is_object()) {
        check.error = "record is not a JSON object";
        return check;
    }
    auto uId = record.find("uId");
    if (uId == record.end() || !uId->is_string() || uId->template get_ref<const std::string&>().empty()) {
        check.error = "record has no uId";
        return check;
    }
    if (uId->template get_ref<const std::string&>().size() > limits::AUTH_BYTES) {
        check.error = "record uId is too long";
        return check;
    }
    // A player id is stored as text; PostgreSQL text cannot hold a NUL.
    if (uId->template get_ref<const std::string&>().find('\0') != std::string::npos) {
        check.error = "record uId holds a NUL";
        return check;
    }
    // The braced list is built in full before the loop starts, so every check runs; its order
    // decides which error is reported when several members are wrong.
    for (const std::string& error :
         {CheckText(record, "name", limits::NAME_BYTES), CheckText(record, "icon", limits::TEXT_MEMBER_BYTES),
          CheckText(record, "fbId", limits::TEXT_MEMBER_BYTES), CheckText(record, "fbName", limits::TEXT_MEMBER_BYTES),
          CheckInteger(record, "score"), CheckInteger(record, "rank"), CheckInteger(record, "money"),
          CheckInteger(record, "moneyUnit"), CheckStageScores(record)}) {
        if (!error.empty()) {
            check.error = error;
            return check;
        }
    }
    // Set only after the last check, so a refused record leaves uId empty.
    check.uId = uId->template get<std::string>();
    return check;
}

}  // namespace

RecordCheck CheckPlayerRecord(const Json& record) {
    return CheckRecord(record);
}

RecordCheck CheckPlayerRecordText(std::string_view text) {
    RecordCheck check;
    if (text.size() > limits::RECORD_BYTES) {
        check.error = "record is too long";
        return check;
    }
    // The size test above bounds the work of this scan and of the parser after it.
    if (!IsValidUtf8(text)) {
        check.error = "record is not valid UTF-8";
        return check;
    }
    auto record = ParseUnorderedJson(text, limits::RECORD_DEPTH);
    if (!record) {
        check.error = "record is not valid JSON";
        return check;
    }
    return CheckRecord(*record);
}

}  // namespace server
