// Opening a PostgreSQL connection, for the store's pool and the upload feed alike.
#pragma once
#include <libpq-fe.h>

#include <string>

namespace server {

// A database that stops answering (a cut cable, a dead host) is given up on in seconds rather
// than the system's minutes; the URL's own settings come later and win. Never null; check PQstatus.
PGconn* ConnectPostgres(const std::string& url);

}  // namespace server
