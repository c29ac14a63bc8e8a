// Boards in one SQLite file: WAL, so readers never wait for the single writer.
#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "Store.h"

namespace server {

class SqliteConnection;

class SqliteStore : public Store {
public:
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;

    void Upload(const ScoreUpload& upload) override;
    TopList Top(const TopQuery& query) override;
    bool Ping() override;

private:
    std::unique_ptr<SqliteConnection> TakeReader();
    void ReturnReader(std::unique_ptr<SqliteConnection> reader);

    std::filesystem::path file_;
    std::mutex writerMutex_;
    std::unique_ptr<SqliteConnection> writer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;
};

}  // namespace server
