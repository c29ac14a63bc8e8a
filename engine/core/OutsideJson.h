#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON the game did not write itself in this run: files of the data folder
// and the assets, scripts, answers from the network. The library's parser
// does not mind depth, but copying, comparing or writing the value recurses
// once per level: 400,000 nested arrays (800 KB) overflow the stack. No file
// or answer of the game nests anywhere near this deep.
inline constexpr std::size_t OUTSIDE_JSON_DEPTH_MAX = 128;

// Whether no array or object in `text` lies deeper than maxDepth (brackets in
// strings do not count). Malformed text is left for the parser to refuse.
bool JsonDepthWithin(std::string_view text, std::size_t maxDepth = OUTSIDE_JSON_DEPTH_MAX);

// The parsed value, or a discarded one (is_discarded()) for text that is not
// JSON or nests too deep; *error, when given, then says which.
template <class Json = nlohmann::json>
Json ParseOutsideJson(std::string_view text, std::string* error = nullptr,
                      std::size_t maxDepth = OUTSIDE_JSON_DEPTH_MAX) {
    if (!JsonDepthWithin(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() && error) *error = "not valid JSON";
    return parsed;
}

}  // namespace engine
