/*
 * Opens a libpq connection, with short time limits placed ahead of the URL as defaults.
 */
#include "PgConnect.h"

namespace server {

PGconn* ConnectPostgres(const std::string& url) {
    const char* keys[] = {"connect_timeout",
                          "tcp_user_timeout",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "dbname",
                          nullptr};
    const char* values[] = {"3", "5000", "5", "1", "3", url.c_str(), nullptr};
    // The 1 is expand_dbname: libpq then reads the dbname value as a whole connection string.
    return PQconnectdbParams(keys, values, 1);
}

}  // namespace server
