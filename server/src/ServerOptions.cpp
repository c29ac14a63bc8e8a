/*
 * Turns the command line into ServerOptions, or into the first error found. Each argument is split
 * into a name and an optional inline value, then matched against the known options, whose values
 * are read through two small lambdas that report misuse in parsed.error. The loop stops as soon as
 * that error is set, so the options may be half filled and a caller has to look at the error
 * first. The database default is filled in after the loop.
 */
#include "ServerOptions.h"

#include <cstdlib>

#include "Numbers.h"

namespace server {
namespace {

// Splitting at the last colon leaves the colons of an IPv6 host alone: "[::1]:8080" gives host ::1
// and port 8080. A missing host, as in ":90", is refused.
std::optional<ListenAddress> ParseListen(const std::string& text) {
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Five digits reach 99999, hence the range test below; port 0 passes.
    auto port = ParseDigits(text.substr(colon + 1), 5);
    if (host.empty() || !port || *port > 65535) return std::nullopt;
    return ListenAddress{host, static_cast<int>(*port)};
}

// Accepts 1 to max. max must stay below 1000000, since a seventh digit is refused before the range
// is looked at.
std::optional<int> ParseCount(const std::string& text, int max) {
    auto value = ParseDigits(text, 6);
    if (!value || *value < 1 || *value > max) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

std::string DefaultDatabase() {
    std::string folder;
    // A variable that is set but empty counts as unset. With neither variable, the path is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.local/share";
    } else {
        folder = ".";
    }
    return "sqlite:" + folder + "/tarnwick-server/leaderboard.sqlite";
}

// Apart from the database, the defaults in this text are typed by hand and have to be changed
// together with those in ServerOptions.
std::string ServerUsage() {
    return "usage: tarnwick-server --salt-file FILE [options]\n"
           "       tarnwick-server admin ...  (moderation: see tarnwick-server admin help)\n"
           "  --listen HOST:PORT      form service (default 127.0.0.1:90; port 0 = any free port)\n"
           "  --json-listen HOST:PORT JSON call (default 127.0.0.1:7100)\n"
           "  --db URL                sqlite:PATH (default " +
           DefaultDatabase() +
           ")\n"
           "                          or postgresql://USER@HOST:PORT/DB?... (libpq URL)\n"
           "  --metrics-listen HOST:PORT  /metrics for Prometheus (default: none)\n"
           "  --db-replica URL        PostgreSQL read replica(s) for top lists (libpq URL)\n"
           "  --salt-file FILE        the signing salt shared with the game (required)\n"
           "  --boards FILE           the boards served, their order, operator and resets\n"
           "                          (default: the boards the game uses)\n"
           "  --accept-legacy-sign    also serve old clients (MD5 sign alone, no device key)\n"
           "                          for auths no device key holds\n"
           "  --cors-origin ORIGIN    allow browser calls from ORIGIN (repeatable)\n"
           "  --threads N             request threads per listener (default 16)\n"
           "  --io-threads N          threads per listener that read and write connections (default 2)\n"
           "  --max-connections N     open connections per listener (default 4096)\n"
           "  --max-connections-per-peer N  open connections per client address (default 256)\n"
           "  --pool-size N           PostgreSQL connections (default 16)\n"
           "  --no-access-log         no line per request on stderr\n"
           "  --help                  this text\n";
}

ParsedOptions ParseServerOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    ServerOptions& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        if (std::size_t equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // For options without a value: "--help=yes" is an error and leaves the option unset.
        auto flag = [&]() {
            if (inlineValue) parsed.error = name + " takes no value";
            return parsed.error.empty();
        };
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= arguments.size()) {
                parsed.error = name + " needs a value";
                return std::nullopt;
            }
            // Moving i on consumes the next argument, so the loop does not read it as an option of
            // its own.
            return arguments[++i];
        };
        if (name == "--help") {
            if (flag()) o.help = true;
        } else if (name == "--accept-legacy-sign") {
            if (flag()) o.acceptLegacySign = true;
        } else if (name == "--no-access-log") {
            if (flag()) o.accessLog = false;
        } else if (name == "--listen" || name == "--json-listen" || name == "--metrics-listen") {
            if (auto text = value()) {
                auto address = ParseListen(*text);
                if (!address) {
                    parsed.error = name + ": expected HOST:PORT, got '" + *text + "'";
                } else if (name == "--metrics-listen") {
                    o.metrics = *address;
                } else {
                    (name == "--listen" ? o.form : o.json) = *address;
                }
            }
        } else if (name == "--db") {
            if (auto text = value()) o.database = *text;
        } else if (name == "--db-replica") {
            if (auto text = value()) o.replicaDatabase = *text;
        } else if (name == "--salt-file") {
            if (auto text = value()) o.saltFile = *text;
        } else if (name == "--boards") {
            if (auto text = value()) o.boardsFile = *text;
        } else if (name == "--cors-origin") {
            // Repeats add up here; for the other options that take a value, the last one given
            // wins.
            if (auto text = value()) o.corsOrigins.push_back(*text);
        } else if (name == "--threads" || name == "--pool-size" || name == "--io-threads") {
            if (auto text = value()) {
                auto count = ParseCount(*text, 1024);
                if (!count) {
                    parsed.error = name + ": expected a number from 1 to 1024, got '" + *text + "'";
                } else {
                    (name == "--threads" ? o.threads : name == "--io-threads" ? o.ioThreads : o.poolSize) = *count;
                }
            }
        } else if (name == "--max-connections" || name == "--max-connections-per-peer") {
            if (auto text = value()) {
                auto count = ParseCount(*text, 100000);
                if (!count) {
                    parsed.error = name + ": expected a number from 1 to 100000, got '" + *text + "'";
                } else {
                    (name == "--max-connections" ? o.maxConnections : o.maxConnectionsPerPeer) = *count;
                }
            }
        } else {
            // Shows the argument as typed, inline value included; i still points at it because
            // value() was not called on this path.
            parsed.error = "unknown option '" + arguments[i] + "'";
        }
        if (!parsed.error.empty()) return parsed;
    }
    // Asking for help lifts the requirement. An empty "--salt-file=" counts as not given.
    if (!o.help && o.saltFile.empty()) parsed.error = "--salt-file is required";
    // Also reached after an explicit but empty "--db=", which therefore means the default.
    if (o.database.empty()) o.database = DefaultDatabase();
    return parsed;
}

}  // namespace server
