/*
 * Builds a statement's text and its parameter list in step, and reads integers back from text
 * cells. Each Bind writes one placeholder and appends one parameter, so placeholders and
 * parameters keep the same order.
 */
#include "SqlText.h"

#include <charconv>

#include "Store.h"

namespace server {

SqlText& SqlText::Add(std::string_view sql) {
    sql_ += sql;
    return *this;
}

void SqlText::Placeholder() {
    if (dialect_ == Dialect::Sqlite) {
        sql_ += '?';
    } else {
        // The number comes from the parameters bound so far, so this must run before the push:
        // with two bound, the next is $3.
        sql_ += '$';
        sql_ += std::to_string(params_.size() + 1);
    }
}

SqlText& SqlText::Bind(std::int64_t value) {
    Placeholder();
    params_.push_back({std::to_string(value), true});
    return *this;
}

SqlText& SqlText::Bind(std::string_view value) {
    Placeholder();
    params_.push_back({std::string(value), false});
    return *this;
}

SqlText& SqlText::Bind(std::optional<std::int32_t> value) {
    Placeholder();
    if (value) {
        params_.push_back({std::to_string(*value), true});
    } else {
        params_.push_back({std::nullopt, true});
    }
    return *this;
}

std::int64_t CellInt(const SqlRow& row, std::size_t column) {
    if (column >= row.size() || !row[column]) throw StoreError("unexpected NULL in a result");
    const std::string& text = *row[column];
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end pointer rejects trailing characters: "12x" parses as 12 but still throws.
    if (error != std::errc() || end != text.data() + text.size()) throw StoreError("not an integer: " + text);
    return value;
}

std::optional<std::int32_t> CellOptionalInt(const SqlRow& row, std::size_t column) {
    if (column >= row.size() || !row[column]) return std::nullopt;
    return static_cast<std::int32_t>(CellInt(row, column));
}

}  // namespace server
