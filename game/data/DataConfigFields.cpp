/*
 * Cuts a resource text into lines and fields, and turns single fields into numbers or strings
 * while noting what is wrong with them. Both splitters go through one helper and return views into
 * the caller's text, so that text must outlive the parts. A FieldReader serves one line: Int
 * parses a field, checks it against its column's range and appends any problem to the caller's
 * error list. A field that is absent or not a number clears the flag behind Ok, while one out of
 * range is clamped and leaves the flag alone.
 */
#include "game/data/DataConfigFields.h"

#include <cstdio>

#include "game/data/DataConfig.h"

namespace game {

namespace {

// The result holds at least one part, and empty parts are kept: "a,,b" cut at commas gives "a", ""
// and "b", and a text ending in a line feed gives a last empty line.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    return Split(text, '\n');
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    return Split(line, ',');
}

std::string QuoteField(std::string_view field) {
    std::string out = "\"";
    for (const char c : field) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                // Without the cast, bytes of UTF-8 text would be negative where char is signed and
                // would be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\x%02x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// Apart from the line number, the reader keeps views and a reference, so the fields, names, ranges
// and error list must outlive it.
FieldReader::FieldReader(std::string_view resource, int line, std::span<const std::string_view> fields,
                         std::span<const std::string_view> columnNames, std::vector<DataLoadError>& errors,
                         std::span<const IntRange> ranges)
    : resource_(resource), line_(line), fields_(fields), columnNames_(columnNames), errors_(errors), ranges_(ranges) {}

int FieldReader::Int(std::size_t column) {
    if (column >= fields_.size()) {
        // The caller checks the field count first; this keeps a slip from reading past the line.
        ok_ = false;
        errors_.push_back({std::string(resource_), line_, "field " + std::to_string(column) + " is missing"});
        return 0;
    }
    // Only a field that is wrong needs its column's name put together.
    const auto name = [&] {
        return column < columnNames_.size() ? " (" + std::string(columnNames_[column]) + ")" : std::string();
    };
    if (const auto value = DataConfig::TryIntParse(fields_[column])) {
        // A column beyond the range list takes its number unchecked.
        if (column >= ranges_.size()) return *value;
        const IntRange range = ranges_[column];
        if (*value >= range.min && *value <= range.max) return *value;
        // With a range of 0 to 100, 150 becomes 100 and -4 becomes 0.
        const int held = *value < range.min ? range.min : range.max;
        errors_.push_back({std::string(resource_), line_,
                           "field " + std::to_string(column) + name() + " is " + std::to_string(*value) + ", outside " +
                               std::to_string(range.min) + " to " + std::to_string(range.max) + "; " +
                               std::to_string(held) + " is used"});
        return held;
    }
    ok_ = false;
    errors_.push_back(
        {std::string(resource_), line_,
         "field " + std::to_string(column) + name() + " is not a whole number: " + QuoteField(fields_[column])});
    return 0;
}

std::string FieldReader::Text(std::size_t column) const {
    return column < fields_.size() ? std::string(fields_[column]) : std::string();
}

}  // namespace game
