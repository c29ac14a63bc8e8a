/*
 * Turns the text of a service answer into checked values in two steps. ReadEnvelope parses the
 * text, checks code and message and cuts out the inner payload as JSON; the ReadPayload overload
 * for the expected type then reads that. Failure is told by the return value, with a reason if the
 * caller passes an error string, and the payload readers leave out untouched in that case. Small
 * faults inside a list cost a single row, not the whole answer.
 */
#include "game/net/BaseResponse.h"

#include <algorithm>
#include <limits>

#include "engine/core/OutsideJson.h"
#include "game/data/SerializationHelper.h"
#include "game/net/LeaderBoardResp.h"
#include "game/net/UpdateRankParam.h"

namespace game {
namespace {

// False means a value of the wrong kind or size; a missing or null key is a success that leaves
// out at the caller's default. The number is read as 64 bits first so that 3000000000 is refused
// and not cut down to some other int. A float such as 1.0 is refused too.
bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;  // absent reads as 0
    if (!it->is_number_integer()) return false;
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

// A missing or null key succeeds and leaves out as it was. The integer 42 becomes "42", while
// floats, booleans, lists and objects fail.
bool ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    if (it->is_number_integer()) {  // an id sent as a number
        out = it->dump();
        return true;
    }
    return false;
}

// One unreadable field rejects the whole row. Rank 0 passes here, as a row without a rank has it;
// only negative ranks are refused.
std::optional<LeaderBoard> ReadRow(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    LeaderBoard row;
    const bool ok = ReadText(j, "ID", row.ID) && ReadText(j, "Auth", row.Auth) &&
                    ReadText(j, "User_Info", row.User_Info) && ReadInt(j, "Level", row.Level) &&
                    ReadInt(j, "Key_Int_1", row.Key_Int_1) && ReadInt(j, "Key_Int_2", row.Key_Int_2) &&
                    ReadInt(j, "Key_Int_3", row.Key_Int_3) && ReadInt(j, "Rank", row.Rank);
    if (!ok || row.Rank < 0) return std::nullopt;
    return row;
}

}  // namespace

// The code is checked for form, not for success: an envelope with an error code is still returned,
// and the caller has to ask whether it is 200.
std::optional<RawEnvelope> ReadEnvelope(std::string_view text, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<RawEnvelope> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string why;
    const auto j = engine::ParseOutsideJson(text, &why);
    if (j.is_discarded()) {
        if (error) *error = "the answer is " + why;
        return std::nullopt;
    }
    if (!j.is_object()) return fail("the answer is not JSON");
    RawEnvelope envelope;
    auto code = j.find("code");
    if (code == j.end() || !code->is_number_integer()) return fail("the answer has no code");
    const auto value = code->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return fail("the answer's code is out of range");
    }
    envelope.code = static_cast<int>(value);
    if (!ReadText(j, "msg", envelope.msg)) return fail("the answer's message is not a text");
    // For {"code":200,"data":{"data":true}} the payload is true. A missing wrapper or inner value
    // is no failure here: data stays null, and every ReadPayload below refuses null with its own
    // reason.
    if (auto wrapper = j.find("data"); wrapper != j.end() && wrapper->is_object()) {
        if (auto inner = wrapper->find("data"); inner != wrapper->end()) envelope.data = *inner;
    }
    return envelope;
}

bool ReadPayload(const nlohmann::json& j, bool& out, std::string* error) {
    // Strict on purpose of the type: 1 or "true" does not count as a boolean.
    if (!j.is_boolean()) {
        if (error) *error = "the answer is not true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool ReadPayload(const nlohmann::json& j, LeaderBoardResp& out, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "the top list is not an object";
        return false;
    }
    LeaderBoardResp read;
    // An unreadable own ranking becomes 0 and does not cost the player the list.
    if (!ReadInt(j, "Ranking", read.Ranking)) read.Ranking = 0;
    auto list = j.find("List");
    // A list is read row by row, a missing or null one gives an empty list, and any other kind of
    // value fails the payload.
    if (list != j.end() && list->is_array()) {
        for (const auto& item : *list) {
            // A broken row is left out; the others still show.
            if (auto row = ReadRow(item)) read.List.push_back(std::move(*row));
            // Counts the rows kept, so broken ones do not use up the limit.
            if (read.List.size() >= LeaderBoardResp::ROWS_MAX) break;
        }
    } else if (list != j.end() && !list->is_null()) {
        if (error) *error = "the top list's rows are not a list";
        return false;
    }
    // The rows around the caller only add to the list: when they do not read, the list still shows.
    if (auto around = j.find("Around"); around != j.end() && around->is_array()) {
        for (const auto& item : *around) {
            auto row = ReadRow(item);
            // Stricter than the main list: a row around the caller needs a real rank, so 0 is
            // dropped.
            if (row && row->Rank > 0) read.Around.push_back(std::move(*row));
            if (read.Around.size() >= LeaderBoardResp::AROUND_MAX) break;
        }
    }
    // A negative time becomes 0, which the ranking view treats as no end known.
    if (auto end = j.find("PeriodEnd"); end != j.end() && end->is_number_integer()) {
        read.PeriodEnd = std::max<std::int64_t>(0, end->get<std::int64_t>());
    }
    out = std::move(read);
    return true;
}

bool ReadPayload(const nlohmann::json& j, UpdateRankResultParam& out, std::string* error) {
    // The key is checked with contains first, because operator[] on a const object must not be
    // given a missing key.
    if (!j.is_object() || !j.contains("selfRank") || !j["selfRank"].is_number_integer()) {
        if (error) *error = "no selfRank";
        return false;
    }
    UpdateRankResultParam read;
    read.selfRank = static_cast<int>(j["selfRank"].get<std::int64_t>());
    // The top list is optional; without it topN stays empty and the answer still counts. Each item
    // is turned back into text because FromJson reads text.
    if (auto top = j.find("topN"); top != j.end() && top->is_array()) {
        for (const auto& item : *top) {
            // A record that does not read is left out.
            if (auto record = SerializationHelper::FromJson<BasePlayerData>(item.dump())) read.topN.push_back(*record);
        }
    }
    out = std::move(read);
    return true;
}

}  // namespace game
