#include "Json.h"

namespace server {
namespace {

// Whether an object or array opens inside maxDepth others. Only brackets outside strings count;
// text that is not JSON at all is left for the parser to refuse.
bool NestsDeeperThan(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (depth >= maxDepth) return true;
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Parsed without a callback: the bound is checked beforehand, and the callback parser costs
// several times the plain one.
template <typename J>
std::optional<J> Parse(std::string_view text, std::size_t maxDepth) {
    if (NestsDeeperThan(text, maxDepth)) return std::nullopt;
    J value = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::size_t maxDepth) {
    return Parse<Json>(text, maxDepth);
}

std::optional<UnorderedJson> ParseUnorderedJson(std::string_view text, std::size_t maxDepth) {
    return Parse<UnorderedJson>(text, maxDepth);
}

}  // namespace server
