// The command line of tarnwick-server.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ListenAddress {
    std::string host;
    int port = 0;  // 0: any free port (the log says which)
};

struct ServerOptions {
    ListenAddress form{"127.0.0.1", 90};
    ListenAddress json{"127.0.0.1", 7100};
    std::optional<ListenAddress> metrics;  // none: no metrics listener
    std::string database;                  // empty: SQLite in the data folder
    std::string replicaDatabase;           // PostgreSQL only: where reads go
    std::string saltFile;
    std::string boardsFile;  // empty: the boards the game uses
    bool acceptLegacySign = false;
    std::vector<std::string> corsOrigins;
    int threads = 16;
    int ioThreads = 2;
    int poolSize = 16;
    int maxConnections = 4096;
    int maxConnectionsPerPeer = 256;
    bool accessLog = true;
    bool help = false;
};

struct ParsedOptions {
    ServerOptions options;
    std::string error;  // empty when the command line was good
};

ParsedOptions ParseServerOptions(const std::vector<std::string>& arguments);

std::string ServerUsage();

// sqlite:<data folder>/leaderboard.sqlite, the data folder following XDG like the game's.
std::string DefaultDatabase();

}  // namespace server
