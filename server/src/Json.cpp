#include "Json.h"

namespace server {
namespace {

struct TooDeep {};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::size_t maxDepth) {
    auto guard = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            static_cast<std::size_t>(depth) >= maxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/true);
        return value;
    } catch (const TooDeep&) {
        return std::nullopt;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace server
