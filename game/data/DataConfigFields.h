#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataLoadError.h"

namespace game {

// How every table resource is cut up: lines at each line feed (a carriage return
// stays at the end of the last field), fields at each comma; no quoting, no trimming.
std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::string_view> SplitFields(std::string_view line);

// A field as it should appear in a message: quoted, control characters escaped.
std::string QuoteField(std::string_view field);

// The values a numeric column may hold, both ends included.
struct IntRange {
    int min;
    int max;
};

// Reads the fields of one data line by column, collecting what is wrong with them.
class FieldReader {
public:
    FieldReader(std::string_view resource, int line, std::span<const std::string_view> fields,
                std::span<const std::string_view> columnNames, std::vector<DataLoadError>& errors,
                std::span<const IntRange> ranges = {});

    // The column as a whole number; 0 (and an error) when it is not one. A
    // number outside the column's range is reported and held at the nearer end,
    // so that the row keeps its place and nothing downstream sees it.
    int Int(std::size_t column);
    std::string Text(std::size_t column) const;
    bool Ok() const { return ok_; }

private:
    std::string_view resource_;
    int line_;
    std::span<const std::string_view> fields_;
    std::span<const std::string_view> columnNames_;
    std::vector<DataLoadError>& errors_;
    std::span<const IntRange> ranges_;
    bool ok_ = true;
};

}  // namespace game
