// A statement and its parameters, built from fixed fragments; values only ever travel as bound
// parameters. The text doubles as the key of each connection's prepared-statement cache.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class Dialect { Sqlite, Postgres };

struct SqlParam {
    std::optional<std::string> text;  // absent: NULL
    bool isInteger = false;
};

class SqlText {
public:
    explicit SqlText(Dialect dialect) : dialect_(dialect) {}
    SqlText(Dialect dialect, std::string_view sql) : dialect_(dialect), sql_(sql) {}

    SqlText& Add(std::string_view sql);
    SqlText& Bind(std::int64_t value);
    SqlText& Bind(std::string_view value);
    SqlText& Bind(std::optional<std::int32_t> value);

    const std::string& Sql() const { return sql_; }
    const std::vector<SqlParam>& Params() const { return params_; }
    Dialect GetDialect() const { return dialect_; }

private:
    void Placeholder();

    Dialect dialect_;
    std::string sql_;
    std::vector<SqlParam> params_;
};

// One result row; absent cells are NULL.
using SqlRow = std::vector<std::optional<std::string>>;

// One database connection as the board code sees it.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual std::vector<SqlRow> Run(const SqlText& statement) = 0;
    // A statement without parameters and without rows, such as the schema's.
    virtual void Exec(const std::string& sql) = 0;
};

std::int64_t CellInt(const SqlRow& row, std::size_t column);
std::optional<std::int32_t> CellOptionalInt(const SqlRow& row, std::size_t column);

}  // namespace server
