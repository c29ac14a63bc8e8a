/*
 * Turns a key=value text into an ordered list of entries and a list of error messages. Parse walks
 * the text once, cuts each kept line at its equals sign and passes both halves through Unescape. A
 * NUL byte or a repeated key costs only its own line, while an oversized text yields no entries at
 * all.
 */
#include "game/data/TranslationText.h"

#include <unordered_set>

namespace game {
namespace {

// There is no escape for a backslash itself: one not followed by n is copied as it stands, even at
// the very end.
std::string Unescape(std::string_view part) {
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '\\' && i + 1 < part.size() && part[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += part[i];
        }
    }
    return out;
}

}  // namespace

TranslationText TranslationText::Parse(std::string_view resource, std::string_view text) {
    TranslationText table;
    // Translations are a few kilobytes; a far larger file is not one.
    constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    if (text.size() > kMaxBytes) {
        table.errors.push_back(std::string(resource) + ": is " + std::to_string(text.size()) +
                               " bytes, more than a translation table may hold (" + std::to_string(kMaxBytes) +
                               "); not read");
        return table;
    }
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start <= text.size()) {
        // With no further line feed, find gives npos and the minimum closes the last line at the
        // text's end; start then becomes size + 1 and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || line.find('=', equals + 1) != std::string_view::npos) continue;
        if (line.find('\0') != std::string_view::npos) {
            table.errors.push_back(std::string(resource) + " line " + std::to_string(lineNumber) +
                                   ": holds a NUL byte; the line is skipped");
            continue;
        }
        std::string key = Unescape(line.substr(0, equals));
        std::string value = Unescape(line.substr(equals + 1));
        // Keys are compared after unescaping, byte for byte, so case and spaces count.
        if (!seen.insert(key).second) {
            table.errors.push_back(std::string(resource) + " line " + std::to_string(lineNumber) + ": repeated key \"" +
                                   key + "\"; the first one is kept");
            continue;
        }
        table.entries.emplace_back(std::move(key), std::move(value));
    }
    return table;
}

}  // namespace game
