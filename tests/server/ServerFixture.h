// A fresh server per test, on either store.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeaderboardClient.h"
#include "ServerProcess.h"
#include "TestBoards.h"
#include "ThrowawayPostgres.h"

namespace server_test {

// Gives each test a child server of its own, with a scratch directory and a database chosen by the
// Backend parameter. SetUp calls StartServer, which takes the URL from Database(); that URL is
// settled once, so a test can stop the server and start another on the same data. The client is
// bound to the ports of one run, so it is dropped with the server and built anew after each start.
// The free functions at the end read the JSON of a successful get.
enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

class ServerFixture : public ::testing::TestWithParam<Backend> {
public:
    void SetUp() override { StartServer(); }

    // The database URL of this test: a file for SQLite, a fresh database for PostgreSQL.
    std::string Database() {
        // Kept after the first call: on PostgreSQL a second CreateDatabase would hand a restarted
        // server an empty database.
        if (database_.empty()) {
            database_ = GetParam() == Backend::Sqlite ? "sqlite:" + (dir_.Path() / "board.sqlite").string()
                                                      : SharedPostgres().CreateDatabase();
        }
        return database_;
    }

    void StartServer(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--listen",    "127.0.0.1:0", "--json-listen",
                                           "127.0.0.1:0", "--salt-file", dir_.Write("salt", SALT + "\n").string(),
                                           "--db",        Database(),    "--threads",
                                           "8",           "--pool-size", "4"};
        if (useTestBoards_) {
            arguments.push_back("--boards");
            arguments.push_back(dir_.Write("boards", TestBoardsText()).string());
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        client_.reset();
        server_ = std::make_unique<ServerProcess>(arguments);
        // A fatal failure returns from here with client_ still null, so Client() must not be used
        // after it.
        ASSERT_TRUE(server_->WaitUntilListening()) << server_->Log();
        client_ = std::make_unique<LeaderboardClient>(server_->FormPort(), server_->JsonPort());
    }

    // The ServerProcess object stays, so Server().Log() can still be read after the stop.
    int StopServer(int signal = SIGTERM) {
        client_.reset();
        return server_->Stop(signal);
    }

    LeaderboardClient& Client() { return *client_; }
    ServerProcess& Server() { return *server_; }

    TempDir dir_;
    std::string database_;
    bool useTestBoards_ = true;  // false: the boards the server declares by default
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<LeaderboardClient> client_;
};

// The List of a successful get.
inline json ListOf(const Reply& reply) {
    return reply.body["data"]["data"]["List"];
}
inline int RankingOf(const Reply& reply) {
    return reply.body["data"]["data"]["Ranking"].get<int>();
}

inline std::vector<std::string> AuthsOf(const Reply& reply) {
    std::vector<std::string> auths;
    for (const auto& row : ListOf(reply)) auths.push_back(row["Auth"].get<std::string>());
    return auths;
}

}  // namespace server_test
