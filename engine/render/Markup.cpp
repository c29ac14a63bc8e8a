/*
 * Turns a label's marked-up text into lines of coloured runs. ParseMarkup reads the characters
 * from left to right, keeps the open colours on a stack and hands each plain character with the
 * top colour to Builder, which joins neighbours of equal colour into runs. StripMarkup goes
 * through the same parser, so both agree on what counts as a tag.
 */
#include "engine/render/Markup.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "[rrggbb]" at the start of `text`.
std::optional<Color> ColorTag(std::string_view text) {
    if (text.size() < 8 || text[0] != '[' || text[7] != ']') return std::nullopt;
    float parts[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, or about 0.502.
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], 1};
}

class Builder {
public:
    void Append(char c, const std::optional<Color>& color) {
        TextLine& line = lines_.back();
        // A run starts with the first character in a new colour, not with the tag, so tags with no
        // text between them leave no empty run.
        if (line.runs.empty() || line.runs.back().color != color) line.runs.push_back({{}, color});
        line.runs.back().text += c;
    }
    void NewLine() { lines_.emplace_back(); }
    std::vector<TextLine> Take() { return std::move(lines_); }

private:
    // Starts with one empty line, so Append can rely on back() and empty text still gives one
    // line.
    std::vector<TextLine> lines_ = std::vector<TextLine>(1);
};

}  // namespace

std::vector<TextLine> ParseMarkup(std::string_view text) {
    Builder out;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            out.NewLine();
            ++i;
            continue;
        }
        if (c == '[') {
            if (text.substr(i, 3) == "[-]") {
                if (!stack.empty()) stack.pop_back();
                i += 3;
                continue;
            }
            // On a bad tag only the "[" becomes text and reading goes on behind it, so "[[ff0000]"
            // shows one bracket and then turns red.
            if (auto color = ColorTag(text.substr(i))) {
                stack.push_back(*color);
                i += 8;
                continue;
            }
        }
        out.Append(c, current());
        ++i;
    }
    return out.Take();
}

std::string StripMarkup(std::string_view text) {
    std::string plain;
    bool first = true;
    for (const TextLine& line : ParseMarkup(text)) {
        if (!first) plain += '\n';
        first = false;
        for (const TextRun& run : line.runs) plain += run.text;
    }
    return plain;
}

}  // namespace engine
