#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The payload wrapper of every form-service answer.
template <class T>
struct BaseResponseData {
    bool success = false;
    std::string msg;
    T data{};
};

// The envelope of every form-service answer: code 200 is success.
template <class T>
struct BaseResponse {
    int code = 0;
    std::string msg;
    BaseResponseData<T> data;

    bool IsOk() const { return code == 200; }
};

// The envelope with its payload still as JSON, or nothing (and the reason)
// when the text is not an envelope at all.
struct RawEnvelope {
    int code = 0;
    std::string msg;
    nlohmann::json data;  // the inner "data" of the payload wrapper
};
std::optional<RawEnvelope> ReadEnvelope(std::string_view text, std::string* error);

// The payloads the game reads; false (and the reason) when the JSON is not one.
bool ReadPayload(const nlohmann::json& j, bool& out, std::string* error);
struct LeaderBoardResp;
bool ReadPayload(const nlohmann::json& j, LeaderBoardResp& out, std::string* error);
struct UpdateRankResultParam;
bool ReadPayload(const nlohmann::json& j, UpdateRankResultParam& out, std::string* error);

}  // namespace game
