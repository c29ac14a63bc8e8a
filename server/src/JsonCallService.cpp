/*
 * Turns one JSON call into an answer. Handle takes the request through its gates in turn: size,
 * charset, signature, JSON shape, board name, record, score ceiling and last the device key. After
 * that it stores the score and reads the top list back from the same board. A gate that fails ends
 * the call through JsonError, so nothing is uploaded for a refused request.
 */
#include "JsonCallService.h"

#include <cstdio>

#include "Charset.h"
#include "FormService.h"
#include "Json.h"
#include "Limits.h"
#include "PlayerRecord.h"
#include "boards/BoardPeriod.h"

namespace server {
namespace {

// 8 + 2 = 10 levels: a record that uses all of its own 8 still parses, while an eleventh open
// bracket is refused before parsing.
constexpr std::size_t BODY_DEPTH = limits::RECORD_DEPTH + 2;  // the call object and its params

// Boards of the JSON call live beside the form boards; the colon keeps them apart, since an
// appName cannot hold one.
std::string JsonBoard(const std::string& rankName) {
    return "json:" + rankName;
}

}  // namespace

// dump escapes the message but throws on invalid UTF-8, so a refusal's message has to be valid
// UTF-8.
Answer JsonError(const Refusal& refusal) {
    Json body = {{"error", refusal.message}};
    return Answer{refusal.status, body.dump(), "application/json; charset=utf-8", refusal.message};
}

Answer JsonCallService::Handle(const JsonCall& call) {
    // Comes first so that an oversized body is never hashed, converted or parsed; 16384 bytes
    // pass, 16385 get the 413.
    if (call.body.size() > limits::BODY_BYTES) return JsonError({413, "body too large"});
    Charset charset = CharsetOf(call.contentType);
    if (charset == Charset::Unsupported) return JsonError({415, "unsupported charset"});
    // Checked against the bytes as they arrived, so it has to stay ahead of the conversion to
    // UTF-8.
    if (auto refusal = signing_.CheckJsonCall(call.timestamp, call.hmac, call.body)) return JsonError(*refusal);
    auto text = ToUtf8(call.body, charset);
    if (!text) return JsonError({400, "body is not valid in its charset"});
    auto parsed = ParseJson(*text, BODY_DEPTH);
    if (!parsed || !parsed->is_object()) return JsonError({400, "body is not a JSON object"});
    auto method = parsed->find("method");
    if (method == parsed->end() || !method->is_string()) return JsonError({400, "missing method"});
    if (*method != "UpdateRank") return JsonError({400, "unknown method"});
    auto params = parsed->find("params");
    if (params == parsed->end() || !params->is_object()) return JsonError({400, "missing params"});
    auto rankName = params->find("rankName");
    if (rankName == params->end() || !rankName->is_string() || !IsBoardName(rankName->get<std::string>())) {
        return JsonError({400, "bad rankName"});
    }
    auto info = params->find("info");
    if (info == params->end()) return JsonError({400, "missing info"});
    RecordCheck check = CheckPlayerRecord(*info);
    if (!check.error.empty()) return JsonError({400, "info: " + check.error});
    // The length limit applies to this compact UTF-8 text and not to the bytes sent, so whitespace
    // in the request costs nothing. The same text is what gets stored.
    std::string record = info->dump();
    if (record.size() > limits::RECORD_BYTES) return JsonError({400, "info: record is too long"});

    const BoardDeclaration* declared = boards_.FindRank(rankName->get<std::string>());
    if (!declared) return JsonError({404, "no such board"});
    std::int32_t score = 0;
    // A record without a score is ranked with 0.
    if (auto it = info->find("score"); it != info->end()) score = it->get<std::int32_t>();
    // The ceiling itself is still accepted, and a board that declares none takes any score.
    if (declared->highest && score > *declared->highest)
        return JsonError({400, "score is above what the board believes"});
    // Worked out once and used for both the upload and the top list, so a reset falling between
    // the two cannot split them over different boards.
    auto period = PeriodOf(declared->reset ? &*declared->reset : nullptr, JsonBoard(rankName->get<std::string>()),
                           clock_(), false);
    if (!period) return JsonError({404, "no such board"});
    std::string board = period->storeBoard;
    try {
        // The proof only points into `call`; a null pointer means the header was not sent.
        DeviceProof proof{call.deviceKey ? &*call.deviceKey : nullptr, call.deviceSign ? &*call.deviceSign : nullptr};
        auto checked = devices_.Check(check.uId, proof, CanonicalJsonCallText(call.timestamp.value_or(""), call.body));
        if (const Refusal* refusal = std::get_if<Refusal>(&checked)) return JsonError(*refusal);
        // The score is filed under 1 as higher-is-better, and the Top request below names the same
        // pair; change one and the other must follow.
        ScoreUpload upload{board, 1, check.uId, record, {{1, score, SortType::HigherIsBetter, declared->op}}, {}};
        upload.deviceKey = std::move(std::get<std::string>(checked));
        store_.Upload(upload);
        TopList top = store_.Top({board, 1, check.uId, {{1, SortType::HigherIsBetter}}, limits::JSON_TOP_ROWS});
        // Stored records were checked on the way in, so they go out as they are.
        std::string body = "{\"selfRank\":" + std::to_string(top.ownRank) + ",\"topN\":[";
        // Two rows give "topN":[a,b] and no rows give "topN":[], since the comma goes before each
        // row but the first.
        for (std::size_t i = 0; i < top.players.size(); ++i) {
            if (i > 0) body += ',';
            body += top.players[i].record;
        }
        body += "]}";
        return Answer{200, std::move(body), "application/json; charset=utf-8", ""};
    } catch (const AuthBanned& banned) {
        return JsonError({403, banned.what()});
    } catch (const DeviceKeyTaken& taken) {
        return JsonError({401, taken.what()});
    } catch (const StoreError& error) {
        // The detail goes to stderr only; the caller sees a general message.
        std::fprintf(stderr, "store error: %s\n", error.what());
        return JsonError({500, "internal error"});
    }
}

}  // namespace server
