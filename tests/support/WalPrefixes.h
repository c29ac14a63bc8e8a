// Every state a killed process can leave a SQLite file in: the file with its
// write-ahead log cut after each log frame. A kill stops the log wherever the
// writer was, so each cut is a file some kill leaves behind.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarnwick_test {

class WalPrefixes {
public:
    // Folds the log into `file` and pins it there: until this object is gone no
    // checkpoint copies anything more into the file, so the file as it is now
    // with any beginning of its log is a state a kill could leave. Whatever
    // writes to the file must have nothing in flight when this is made.
    explicit WalPrefixes(std::filesystem::path file) : file_(std::move(file)) {
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file_ << ": " << sqlite3_errmsg(db_);
            return;
        }
        // Its owner's checkpointer may hold the file for a moment.
        sqlite3_busy_timeout(db_, 5000);
        int busy = -1;
        Run("PRAGMA wal_checkpoint(TRUNCATE)", &busy);
        EXPECT_EQ(busy, 0) << "the log of " << file_ << " could not be folded back";
        // A reader of the folded file keeps every later frame out of it.
        Run("BEGIN");
        Run("SELECT count(*) FROM sqlite_master");
    }
    ~WalPrefixes() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WalPrefixes(const WalPrefixes&) = delete;
    WalPrefixes& operator=(const WalPrefixes&) = delete;

    // Copies under `folder` of the file with its log as written since the pin,
    // cut after 0, 1, 2 ... all of its frames; each copy has the file's name.
    std::vector<std::filesystem::path> Cuts(const std::filesystem::path& folder) const {
        namespace fs = std::filesystem;
        const std::string db = Bytes(file_);
        const std::string wal = Bytes(fs::path(file_.string() + "-wal"));
        constexpr std::size_t kHeader = 32;
        constexpr std::size_t kFrameHeader = 24;
        std::size_t frames = 0;
        std::size_t frameBytes = 0;
        if (wal.size() >= kHeader) {
            const auto byte = [&](std::size_t at) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(wal[at]));
            };
            const std::uint32_t pageSize = byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11);
            frameBytes = kFrameHeader + pageSize;
            frames = (wal.size() - kHeader) / frameBytes;
        }
        std::vector<fs::path> cuts;
        for (std::size_t kept = 0; kept <= frames; ++kept) {
            const fs::path dir = folder / ("cut-" + std::to_string(kept));
            fs::create_directories(dir);
            const fs::path copy = dir / file_.filename();
            Write(copy, db);
            if (kept > 0) Write(fs::path(copy.string() + "-wal"), wal.substr(0, kHeader + kept * frameBytes));
            cuts.push_back(copy);
        }
        return cuts;
    }

private:
    void Run(const char* sql, int* firstColumn = nullptr) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (firstColumn) *firstColumn = sqlite3_column_int(statement, 0);
            firstColumn = nullptr;
        }
        EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace tarnwick_test
