#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text in one colour; no colour means the label's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextRun&) const = default;
};

// One line of a label: its runs in order.
struct TextLine {
    std::vector<TextRun> runs;
    bool operator==(const TextLine&) const = default;
};

// Splits label text into lines ("\n") and colour runs. "[rrggbb]" (six hex
// digits) starts a colour, "[-]" goes back to the colour before it (a "[-]"
// with nothing to end is dropped); anything else in brackets, an unterminated
// tag or bad hex digits, is plain text. A colour carries on across line breaks.
std::vector<TextLine> ParseMarkup(std::string_view text);

// The text a label shows, without its colour tags.
std::string StripMarkup(std::string_view text);

}  // namespace engine
