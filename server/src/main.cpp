// tarnwick-server: the game's leaderboard service.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "LeaderboardServer.h"
#include "ServerOptions.h"
#include "admin/AdminCommand.h"
#include "boards/BoardCatalog.h"
#include "store/OpenStore.h"

namespace {

// Exit status 2 marks a bad command line or configuration, while failures at run time end with 1.
int BadCommandLine(const std::string& message) {
    std::fprintf(stderr, "tarnwick-server: %s (see --help)\n", message.c_str());
    return 2;
}

// The salt is the whole file without its line end; an empty one would make every signature forgeable.
std::optional<std::string> ReadSalt(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the salt file " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string salt = text.str();
    // The order matters: for "abc\r\n" the newline goes first, which bares the carriage return.
    // Only one line end is taken off, so "abc\n\n" keeps a newline in the salt.
    if (salt.ends_with("\n")) salt.pop_back();
    if (salt.ends_with("\r")) salt.pop_back();
    // Tested after the trimming, so a file holding nothing but a line end counts as empty too.
    if (salt.empty()) {
        error = "the salt file " + file + " is empty";
        return std::nullopt;
    }
    return salt;
}

// The boards the operator declared, or the game's own when he declared none.
std::optional<server::BoardCatalog> ReadBoards(const std::string& file, std::string& error) {
    std::string text = server::BoardCatalog::DefaultText();
    if (!file.empty()) {
        constexpr std::streamsize MAX_BYTES = 1 << 20;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot read the boards file " + file;
            return std::nullopt;
        }
        text.assign(static_cast<std::size_t>(MAX_BYTES) + 1, '\0');
        // Asks for one byte more than allowed, 1048577, so an oversized file shows without being
        // read whole. A smaller file ends the read early, which is expected; gcount then gives its
        // true size.
        in.read(text.data(), MAX_BYTES + 1);
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (text.size() > static_cast<std::size_t>(MAX_BYTES)) {
            error = "the boards file " + file + " is over 1 MiB";
            return std::nullopt;
        }
    }
    std::string parseError;
    auto boards = server::BoardCatalog::Parse(text, parseError);
    // The prefix tells whether the fault lies in the built-in text or in the operator's file.
    if (!boards)
        error = (file.empty() ? std::string("the default boards") : "the boards file " + file) + ", " + parseError;
    return boards;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace server;
    // Handled before the server options are parsed, so the admin command gets its arguments
    // untouched, from argv[2] on.
    if (argc > 1 && std::string_view(argv[1]) == "admin") {
        return RunAdmin(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    ParsedOptions parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return BadCommandLine(parsed.error);
    const ServerOptions& options = parsed.options;
    if (options.help) {
        std::fputs(ServerUsage().c_str(), stdout);
        return 0;
    }
    std::string error;
    // Salt and boards are both read before the store is opened, so a configuration mistake ends
    // the program without touching the database.
    auto salt = ReadSalt(options.saltFile, error);
    if (!salt) return BadCommandLine(error);
    auto boards = ReadBoards(options.boardsFile, error);
    if (!boards) return BadCommandLine(error);

    // Each connection holds a descriptor: the soft limit (often 1024) would cap them far below
    // what the listeners are set to take.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        // A process may raise its soft limit up to the hard one without privileges. If this fails,
        // the server goes on with the old limit.
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // Every thread made from here on inherits the blocked signals; one thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR1);  // our own wake-up when the server ends by itself
    // Must stay ahead of the store and the server, which may start threads: one without this mask
    // could take a SIGTERM and end the process by the default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise end the process; ignored, it
    // comes back as a write error.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // Lives outside the inner block, so the result is still there after the server and the
        // store are destroyed.
        bool served = false;
        {
            StoreChoice choice = OpenStore(options.database, options.replicaDatabase, options.poolSize);
            SigningSettings signing;
            signing.salt = *salt;
            signing.acceptLegacySign = options.acceptLegacySign;
            LeaderboardServer leaderboard(options, signing, std::move(choice.store), std::move(*boards));
            // Binding comes before the messages below, so a failure to bind is reported without
            // first claiming to listen.
            leaderboard.Bind();
            std::fprintf(stderr, "tarnwick-server: store %s\n", choice.description.c_str());
            std::fprintf(stderr, "tarnwick-server: form service on %s:%d\n", options.form.host.c_str(),
                         leaderboard.FormPort());
            std::fprintf(stderr, "tarnwick-server: JSON call on %s:%d\n", options.json.host.c_str(),
                         leaderboard.JsonPort());
            if (options.metrics) {
                std::fprintf(stderr, "tarnwick-server: metrics on %s:%d\n", options.metrics->host.c_str(),
                             leaderboard.MetricsPort());
            }
            if (options.acceptLegacySign) std::fprintf(stderr, "tarnwick-server: accepting legacy signatures\n");

            // Waiting in an ordinary thread rather than a signal handler leaves it free to print
            // and call Stop, which a handler could not do safely.
            std::thread signalWaiter([&] {
                int signal = 0;
                sigwait(&stopSignals, &signal);
                if (signal != SIGUSR1) std::fprintf(stderr, "tarnwick-server: stopping on %s\n", strsignal(signal));
                // Also reached on SIGUSR1, so that signal sent from outside stops the server as
                // well, just without the message.
                leaderboard.Stop();
            });
            served = leaderboard.Run();
            // Wakes the waiter if Run ended without a signal. If it already woke on SIGTERM, the
            // handle is still valid because the thread has not been joined yet.
            pthread_kill(signalWaiter.native_handle(), SIGUSR1);
            // Joined before the block ends, since the waiter uses the server and the signal set by
            // reference.
            signalWaiter.join();
        }  // the store is closed here
        std::fprintf(stderr, "tarnwick-server: stopped\n");
        return served ? 0 : 1;
    } catch (const std::invalid_argument& e) {
        return BadCommandLine(e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwick-server: %s\n", e.what());
        return 1;
    }
}
