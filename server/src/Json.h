// JSON reading with a nesting bound, so a hostile body cannot make any later walk deep.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace server {

using Json = nlohmann::ordered_json;
// Members in no kept order: cheaper to build, for a value that is only checked, never written out.
using UnorderedJson = nlohmann::json;

// The parsed value, or nothing when the text is not JSON or nests deeper than maxDepth.
std::optional<Json> ParseJson(std::string_view text, std::size_t maxDepth);
std::optional<UnorderedJson> ParseUnorderedJson(std::string_view text, std::size_t maxDepth);

}  // namespace server
