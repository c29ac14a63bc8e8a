#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A key=value text resource ("LanguageData", "DialogData"): lines split at
// line feeds; a line with exactly one "=" is an entry, every other line is
// ignored; nothing is trimmed. The two characters "\n" stand for a line break,
// so keys and texts that span lines can be written on one.
struct TranslationText {
    std::vector<std::pair<std::string, std::string>> entries;  // file order, first of each key
    std::vector<std::string> errors;                           // repeated keys, with resource and line

    static TranslationText Parse(std::string_view resource, std::string_view text);
};

}  // namespace game
