#include "PlayerRecord.h"

#include <cstdint>
#include <limits>

#include "Limits.h"
#include "Utf8.h"

namespace server {
namespace {

bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

std::string CheckText(const Json& record, const char* member, std::size_t maxBytes) {
    auto it = record.find(member);
    if (it == record.end()) return {};
    if (!it->is_string()) return std::string("record member ") + member + " is not a string";
    if (it->get_ref<const std::string&>().size() > maxBytes) return std::string("record member ") + member + " is too long";
    return {};
}

std::string CheckInteger(const Json& record, const char* member) {
    auto it = record.find(member);
    if (it == record.end() || IsInt32(*it)) return {};
    return std::string("record member ") + member + " is not a 32-bit integer";
}

std::string CheckStageScores(const Json& record) {
    auto it = record.find("stageScores");
    if (it == record.end()) return {};
    if (!it->is_object()) return "record member stageScores is not an object";
    if (it->size() > limits::STAGE_SCORES) return "record member stageScores has too many members";
    for (auto stage = it->begin(); stage != it->end(); ++stage) {
        if (stage.key().size() > limits::STAGE_NAME_BYTES) return "a stage name in stageScores is too long";
        if (!IsInt32(stage.value())) return "a stage score is not a 32-bit integer";
    }
    return {};
}

}  // namespace

RecordCheck CheckPlayerRecord(const Json& record) {
    RecordCheck check;
    if (!record.is_object()) {
        check.error = "record is not a JSON object";
        return check;
    }
    auto uId = record.find("uId");
    if (uId == record.end() || !uId->is_string() || uId->get_ref<const std::string&>().empty()) {
        check.error = "record has no uId";
        return check;
    }
    if (uId->get_ref<const std::string&>().size() > limits::AUTH_BYTES) {
        check.error = "record uId is too long";
        return check;
    }
    // A player id is stored as text; PostgreSQL text cannot hold a NUL.
    if (uId->get_ref<const std::string&>().find('\0') != std::string::npos) {
        check.error = "record uId holds a NUL";
        return check;
    }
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
    check.uId = uId->get<std::string>();
    return check;
}

RecordCheck CheckPlayerRecordText(std::string_view text) {
    RecordCheck check;
    if (text.size() > limits::RECORD_BYTES) {
        check.error = "record is too long";
        return check;
    }
    if (!IsValidUtf8(text)) {
        check.error = "record is not valid UTF-8";
        return check;
    }
    auto record = ParseJson(text, limits::RECORD_DEPTH);
    if (!record) {
        check.error = "record is not valid JSON";
        return check;
    }
    return CheckPlayerRecord(*record);
}

}  // namespace server
