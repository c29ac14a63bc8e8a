/*
 * Answers the form-encoded post and get requests of the score boards with one shape of JSON
 * envelope. Handle runs the shared checks in order (path, size, parsing, field lengths, form
 * signature, device key), then Post fills a ScoreUpload or Get a TopQuery. The checking helpers
 * report a Refusal, and the first one ends the request. Both paths hold the keys against the
 * declared boards and swap the app name for the store board of a period before the upload or query
 * reaches the store.
 */
#include "FormService.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "FormBody.h"
#include "Json.h"
#include "Limits.h"
#include "Numbers.h"
#include "PlayerRecord.h"
#include "TopListText.h"
#include "boards/BoardPeriod.h"

namespace server {
namespace {

using Fields = std::map<std::string, std::string>;

// Get writes this same envelope by hand around list text that is already serialized, so a change
// of shape here must be made there too.
Answer EnvelopeSuccess(Json data) {
    Json envelope = {
        {"code", 200}, {"msg", "ok"}, {"data", {{"success", true}, {"msg", "ok"}, {"data", std::move(data)}}}};
    return Answer{200, envelope.dump(), "application/json; charset=utf-8", ""};
}

// Null means the field was not sent; a field sent empty gives a pointer to an empty string. The
// pointer reaches into `fields` and is good only while the map is.
const std::string* Find(const Fields& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
}

// Runs before the signature and device checks, so they get values of bounded size. Lengths count
// decoded bytes, and a value exactly at its limit passes.
std::optional<Refusal> CheckLengths(const Fields& fields) {
    for (const auto& [name, value] : fields) {
        std::size_t limit = limits::OTHER_VALUE_BYTES;
        if (name == "info" || name == "userInfo") limit = limits::RECORD_BYTES;
        if (name == "auth") limit = limits::AUTH_BYTES;
        if (name == "owners") limit = limits::OWNERS_BYTES;
        if (value.size() > limit) return Refusal{400, "field " + name + " is too long"};
    }
    return std::nullopt;
}

// Checks a record field and that it belongs to the caller.
std::optional<Refusal> CheckRecordField(const Fields& fields, const char* name, const std::string& auth) {
    const std::string* text = Find(fields, name);
    if (!text) return Refusal{400, std::string("missing ") + name};
    RecordCheck check = CheckPlayerRecordText(*text);
    if (!check.error.empty()) return Refusal{400, std::string(name) + ": " + check.error};
    // The record names its own player, so an auth cannot be combined with someone else's record.
    if (check.uId != auth) return Refusal{400, std::string("auth does not match the uId of ") + name};
    return std::nullopt;
}

struct KeyFields {
    std::map<int, std::string> values;  // keyInt<N>
    std::map<int, std::string> types;   // keyIntType<N>
};

// Sorts the key fields out of the form; a keyInt-like name that is not a key 1..8 is refused.
std::optional<Refusal> ReadKeyFields(const Fields& fields, KeyFields& keys) {
    static constexpr std::string_view VALUE = "keyInt", TYPE = "keyIntType";
    for (const auto& [name, value] : fields) {
        std::string_view n = name;
        if (!n.starts_with(VALUE)) continue;
        // "keyIntType" also begins with "keyInt", so the longer prefix decides how much to cut
        // off. "keyIntType3" leaves "3" and goes to types[3], "keyInt3" goes to values[3].
        bool isType = n.starts_with(TYPE);
        std::string_view number = n.substr(isType ? TYPE.size() : VALUE.size());
        // Exactly one digit may remain, which refuses "keyInt", "keyInt12" and "keyInt01" alike.
        if (number.size() != 1 || number[0] < '1' || number[0] > '0' + limits::KEY_COUNT) {
            return Refusal{400, "bad key field " + name + " (keys are 1 to 8)"};
        }
        (isType ? keys.types : keys.values)[number[0] - '0'] = value;
    }
    return std::nullopt;
}

std::optional<SortType> ParseSortType(const std::string& text) {
    if (text == "1") return SortType::HigherIsBetter;
    if (text == "2") return SortType::LowerIsBetter;
    return std::nullopt;
}

// An absent and an empty field count the same: Get passes true and falls back to level 1, Post
// passes false and refuses. `level` is written only on success.
std::optional<Refusal> ParseLevel(const Fields& fields, bool emptyMeansOne, std::int32_t& level) {
    const std::string* text = Find(fields, "levels");
    if (!text || text->empty()) {
        if (!emptyMeansOne) return Refusal{400, "missing levels"};
        level = 1;
        return std::nullopt;
    }
    auto value = ParseInt32(*text);
    if (!value || *value < 1) return Refusal{400, "levels must be a positive integer"};
    level = *value;
    return std::nullopt;
}

std::string LevelText(std::int32_t level) {
    return std::to_string(level);
}

// The declared board of key `number`, or why the request is refused: no client makes boards or
// picks their order.
std::variant<const BoardDeclaration*, Refusal> DeclaredBoard(const BoardCatalog& boards, std::string_view app,
                                                             std::int32_t level, int number, SortType type) {
    const BoardDeclaration* board = boards.Find(app, level, number);
    std::string key = std::to_string(number);
    if (!board) return Refusal{404, "no board for key " + key + " on levels " + LevelText(level)};
    // The order is known from the declaration; the client's type must merely agree with it.
    if (board->order != type) return Refusal{400, "keyIntType" + key + " contradicts the board's order"};
    return board;
}

// The players a get asks for by auth: 1 to 100 auths, comma-separated, each 1 to 128 bytes.
std::optional<Refusal> ParseOwners(const std::string& text, std::vector<std::string>& owners) {
    // Each pass cuts one auth: in "ab,c" the comma at 2 gives "ab", then start = 3 gives "c" and
    // no comma ends the loop. An empty text, a doubled comma or a trailing one yields an empty
    // auth and is refused.
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string owner = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (owner.empty() || owner.size() > limits::AUTH_BYTES) {
            return Refusal{400, "owners must be auths of 1 to 128 bytes, separated by commas"};
        }
        // Repeats are dropped before counting, so "a,b,a" is two owners and keeps the order of
        // first mention.
        if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(std::move(owner));
        if (owners.size() > limits::OWNERS_MAX) return Refusal{400, "at most 100 owners"};
        if (comma == std::string::npos) return std::nullopt;
        start = comma + 1;
    }
}

}  // namespace

Answer EnvelopeRefusal(const Refusal& refusal) {
    Json envelope = {{"code", refusal.status},
                     {"msg", refusal.message},
                     {"data", {{"success", false}, {"msg", refusal.message}, {"data", nullptr}}}};
    // The HTTP status equals the envelope's code, and the message is repeated as the reason for
    // the access log.
    return Answer{refusal.status, envelope.dump(), "application/json; charset=utf-8", refusal.message};
}

bool IsBoardName(std::string_view name) {
    // all_of is true for an empty range, so the empty name has to be refused here.
    if (name.empty() || name.size() > limits::BOARD_NAME_BYTES) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

Answer FormService::Handle(std::string_view appName, std::string_view method, std::string_view body) {
    if (!IsBoardName(appName) || (method != "post" && method != "get")) {
        return EnvelopeRefusal({404, "unknown path"});
    }
    // Checked before parsing, so an oversized body is never split into fields.
    if (body.size() > limits::BODY_BYTES) return EnvelopeRefusal({413, "body too large"});
    FormBody form = ParseFormBody(body);
    if (!form.error.empty()) return EnvelopeRefusal({400, form.error});
    if (auto refusal = CheckLengths(form.fields)) return EnvelopeRefusal(*refusal);
    if (auto refusal = signing_.CheckForm(appName, method, form.fields)) return EnvelopeRefusal(*refusal);
    try {
        // Without an auth there is no one to prove; the request is refused for it further on.
        std::string deviceKey;
        if (const std::string* auth = Find(form.fields, "auth"); auth && !auth->empty()) {
            DeviceProof proof{Find(form.fields, "deviceKey"), Find(form.fields, "deviceSign")};
            // The device signs the canonical text of app name, method and fields, so a signature
            // made for a get does not fit a post.
            auto checked = devices_.Check(*auth, proof, CanonicalFormText(appName, method, form.fields));
            if (const Refusal* refusal = std::get_if<Refusal>(&checked)) return EnvelopeRefusal(*refusal);
            // Empty for an accepted key-less request; Post hands it on to the store with the
            // upload.
            deviceKey = std::move(std::get<std::string>(checked));
        }
        return method == "post" ? Post(appName, form.fields, std::move(deviceKey)) : Get(appName, form.fields);
    } catch (const AuthBanned& banned) {
        return EnvelopeRefusal({403, banned.what()});
    } catch (const DeviceKeyTaken& taken) {
        return EnvelopeRefusal({401, taken.what()});
    } catch (const StoreError& error) {
        // The store's own text goes to stderr only; the client just learns of an internal error,
        // whereas ban and key messages are passed on.
        std::fprintf(stderr, "store error: %s\n", error.what());
        return EnvelopeRefusal({500, "internal error"});
    }
}

Answer FormService::Post(std::string_view appName, const Fields& fields, std::string deviceKey) {
    ScoreUpload upload;
    // Only a starting value: the period's store board replaces it before the upload. Catalog
    // lookups keep using appName.
    upload.board = std::string(appName);
    upload.deviceKey = std::move(deviceKey);
    if (auto refusal = ParseLevel(fields, false, upload.level)) return EnvelopeRefusal(*refusal);
    const std::string* auth = Find(fields, "auth");
    if (!auth || auth->empty()) return EnvelopeRefusal({400, "missing auth"});
    upload.auth = *auth;
    // Both records must be valid and belong to the auth, though only userInfo is stored.
    for (const char* name : {"info", "userInfo"}) {
        if (auto refusal = CheckRecordField(fields, name, *auth)) return EnvelopeRefusal(*refusal);
    }
    // Find cannot give null here, since the loop above refused a missing userInfo.
    upload.record = *Find(fields, "userInfo");
    KeyFields keys;
    if (auto refusal = ReadKeyFields(fields, keys)) return EnvelopeRefusal(*refusal);
    // This loop demands a type for each value and the next one a value for each type, so keyInt
    // and keyIntType must come in pairs.
    for (const auto& [number, text] : keys.values) {
        if (!keys.types.contains(number)) {
            return EnvelopeRefusal({400, "keyInt" + std::to_string(number) + " has no keyIntType"});
        }
        auto value = ParseInt32(text);
        if (!value) {
            return EnvelopeRefusal({400, "keyInt" + std::to_string(number) + " is not a 32-bit integer"});
        }
        auto type = ParseSortType(keys.types.at(number));
        if (!type) return EnvelopeRefusal({400, "keyIntType" + std::to_string(number) + " must be 1 or 2"});
        upload.keys.push_back({number, *value, *type});
    }
    for (const auto& [number, text] : keys.types) {
        if (!keys.values.contains(number)) {
            return EnvelopeRefusal({400, "keyIntType" + std::to_string(number) + " has no keyInt"});
        }
    }
    // A post without key fields skips the loop below, so the level needs its own check.
    if (!boards_.HasLevel(appName, upload.level)) {
        return EnvelopeRefusal({404, "no board on levels " + LevelText(upload.level)});
    }
    for (KeyUpload& key : upload.keys) {
        auto declared = DeclaredBoard(boards_, appName, upload.level, key.number, key.type);
        if (const Refusal* refusal = std::get_if<Refusal>(&declared)) return EnvelopeRefusal(*refusal);
        const BoardDeclaration& board = *std::get<const BoardDeclaration*>(declared);
        // A score equal to the limit passes, and a board without `highest` takes any 32-bit value.
        if (board.highest && key.value > *board.highest) {
            return EnvelopeRefusal({400, "keyInt" + std::to_string(key.number) + " is above what the board believes"});
        }
        // How the score is applied comes from the declaration, not from the client.
        key.op = board.op;
    }
    // The false asks for the current period: a post cannot write into the previous one.
    auto period = PeriodOf(boards_.LevelSchedule(appName, upload.level), upload.board, clock_(), false);
    if (!period) return EnvelopeRefusal({404, "no board on levels " + LevelText(upload.level)});
    upload.board = period->storeBoard;
    store_.Upload(upload);
    return EnvelopeSuccess(true);
}

Answer FormService::Get(std::string_view appName, const Fields& fields) {
    TopQuery query;
    query.board = std::string(appName);
    if (auto refusal = ParseLevel(fields, true, query.level)) return EnvelopeRefusal(*refusal);
    const std::string* auth = Find(fields, "auth");
    if (!auth || auth->empty()) return EnvelopeRefusal({400, "missing auth"});
    query.auth = *auth;
    if (auto refusal = CheckRecordField(fields, "info", *auth)) return EnvelopeRefusal(*refusal);
    if (const std::string* count = Find(fields, "count")) {
        auto value = ParseInt32(*count);
        if (!value || *value < 1) return EnvelopeRefusal({400, "count must be a positive integer"});
        // A count that is too large is lowered to the maximum, unlike `around`, which is refused
        // when out of range. Without the field the query keeps its default.
        query.count = std::min(*value, limits::COUNT_MAX);
    }
    if (const std::string* from = Find(fields, "from")) {
        auto value = ParseInt32(*from);
        if (!value || *value < 1) return EnvelopeRefusal({400, "from must be a positive integer"});
        query.from = *value;
    }
    if (const std::string* around = Find(fields, "around")) {
        auto value = ParseInt32(*around);
        if (!value || *value < 0 || *value > limits::AROUND_MAX) {
            return EnvelopeRefusal({400, "around must be an integer from 0 to 25"});
        }
        query.around = *value;
    }
    if (const std::string* owners = Find(fields, "owners")) {
        if (auto refusal = ParseOwners(*owners, query.owners)) return EnvelopeRefusal(*refusal);
    }
    KeyFields keys;
    if (auto refusal = ReadKeyFields(fields, keys)) return EnvelopeRefusal(*refusal);
    // A get names its keys by keyIntType alone, so the order is still checked against the board.
    if (!keys.values.empty()) return EnvelopeRefusal({400, "a get sends no keyInt values"});
    for (const auto& [number, text] : keys.types) {
        auto type = ParseSortType(text);
        if (!type) return EnvelopeRefusal({400, "keyIntType" + std::to_string(number) + " must be 1 or 2"});
        auto declared = DeclaredBoard(boards_, appName, query.level, number, *type);
        if (const Refusal* refusal = std::get_if<Refusal>(&declared)) return EnvelopeRefusal(*refusal);
        query.keys.push_back({number, *type});
    }
    // Unlike a post, a get must name at least one key.
    if (query.keys.empty()) return EnvelopeRefusal({400, "no key asked"});
    bool previous = false;
    if (const std::string* period = Find(fields, "period")) {
        if (*period != "current" && *period != "previous") {
            return EnvelopeRefusal({400, "period must be current or previous"});
        }
        previous = *period == "previous";
    }
    const CronSchedule* schedule = boards_.LevelSchedule(appName, query.level);
    // No schedule means the board never resets, so there is no previous period to show.
    if (previous && !schedule) return EnvelopeRefusal({400, "the board does not reset"});
    auto period = PeriodOf(schedule, query.board, clock_(), previous);
    if (!period) return EnvelopeRefusal({404, "the board has no such period"});
    query.board = period->storeBoard;
    TopList top = store_.Top(query);
    static constexpr std::string_view HEAD =
        R"({"code":200,"msg":"ok","data":{"success":true,"msg":"ok","data":{"Ranking":)";
    static constexpr std::string_view LIST = R"(,"List":)";
    const std::string& list = TopListText(top.players, query.level);
    std::string body;
    // Room for the fixed parts, the rank's digits, the list and the three closing braces. The
    // optional parts below are not counted and may make the string grow.
    body.reserve(HEAD.size() + 20 + LIST.size() + list.size() + 3);
    body.append(HEAD).append(std::to_string(top.ownRank)).append(LIST).append(list);
    if (period->endsMs) body.append(R"(,"PeriodEnd":)").append(std::to_string(*period->endsMs));
    // Left out for a list from the first place, even if the client sent from=1.
    if (query.from > 1) body.append(R"(,"From":)").append(std::to_string(query.from));
    // Depends on the field being sent, not on its value: around=0 still gets an "Around" list.
    if (Find(fields, "around")) body.append(R"(,"Around":)").append(PlacedListText(top.around, query.level));
    if (Find(fields, "owners")) body.append(R"(,"Owners":)").append(PlacedListText(top.owners, query.level));
    // Closes the three objects that HEAD opened: the inner data, the outer data and the envelope.
    body.append("}}}");
    return Answer{200, std::move(body), "application/json; charset=utf-8", ""};
}

}  // namespace server
