// Placeholder until the PostgreSQL store lands.
#pragma once
#include <stdexcept>
#include <string>

namespace server_test {

struct ThrowawayPostgres {
    std::string CreateDatabase() { throw std::runtime_error("no PostgreSQL yet"); }
};

inline ThrowawayPostgres& SharedPostgres() {
    static ThrowawayPostgres postgres;
    return postgres;
}

}  // namespace server_test
