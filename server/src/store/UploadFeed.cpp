#include "UploadFeed.h"

#include <libpq-fe.h>
#include <poll.h>

#include <charconv>
#include <memory>
#include <vector>

namespace server {
namespace {

constexpr int NUMBERS = 3 + limits::KEY_COUNT;  // level, id, version, the keys

bool ParseNumber(std::string_view text, std::int64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

struct CloseConnection {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, CloseConnection>;

Connection Listen(const std::string& url) {
    const char* keys[] = {"connect_timeout",
                          "tcp_user_timeout",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "dbname",
                          nullptr};
    const char* values[] = {"3", "5000", "5", "1", "3", url.c_str(), nullptr};
    Connection connection(PQconnectdbParams(keys, values, 1));
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) return nullptr;
    PGresult* result = PQexec(connection.get(), (std::string("LISTEN ") + UPLOAD_CHANNEL).c_str());
    bool listening = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return listening ? std::move(connection) : nullptr;
}

}  // namespace

std::string UploadNotice(const ScoreUpload& upload, const StoredScores& scores) {
    std::string text = upload.board;
    for (std::int64_t number : {std::int64_t{upload.level}, scores.id, scores.boardVersion}) {
        text += '\t' + std::to_string(number);
    }
    for (const auto& key : scores.keys) text += '\t' + (key ? std::to_string(*key) : std::string());
    return text + '\t' + upload.auth;
}

std::optional<std::pair<ScoreUpload, StoredScores>> ParseUploadNotice(const std::string& text) {
    std::vector<std::string_view> cells;
    std::string_view rest = text;
    for (int i = 0; i <= NUMBERS; ++i) {
        std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        cells.push_back(rest.substr(0, tab));
        rest.remove_prefix(tab + 1);
    }
    if (cells[0].empty() || rest.empty()) return std::nullopt;
    ScoreUpload upload;
    StoredScores scores;
    upload.board = std::string(cells[0]);
    upload.auth = std::string(rest);
    std::int64_t level = 0;
    if (!ParseNumber(cells[1], level) || !ParseNumber(cells[2], scores.id) ||
        !ParseNumber(cells[3], scores.boardVersion)) {
        return std::nullopt;
    }
    upload.level = static_cast<std::int32_t>(level);
    for (int i = 0; i < limits::KEY_COUNT; ++i) {
        std::string_view cell = cells[4 + i];
        if (cell.empty()) continue;
        std::int64_t value = 0;
        if (!ParseNumber(cell, value)) return std::nullopt;
        scores.keys[i] = static_cast<std::int32_t>(value);
    }
    return std::pair{std::move(upload), std::move(scores)};
}

void AnnounceUpload(SqlSession& session, const ScoreUpload& upload, const StoredScores& scores) {
    SqlText sql(Dialect::Postgres);
    sql.Add("SELECT pg_notify(").Bind(std::string_view(UPLOAD_CHANNEL)).Add(", ").Bind(UploadNotice(upload, scores));
    sql.Add(")");
    session.Run(sql);
}

UploadFeed::UploadFeed(std::string url, Heard heard) : url_(std::move(url)), heard_(std::move(heard)) {
    thread_ = std::thread([this] { Loop(); });
}

UploadFeed::~UploadFeed() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void UploadFeed::Pause(std::chrono::milliseconds length) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, length, [&] { return stopping_; });
}

void UploadFeed::Loop() {
    Connection connection;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if (!connection) {
            connection = Listen(url_);
            if (!connection) {
                Pause(std::chrono::seconds(1));
                continue;
            }
        }
        // Wakes at least five times a second to see whether it is to stop.
        pollfd wait{PQsocket(connection.get()), POLLIN, 0};
        if (::poll(&wait, 1, 200) < 0) continue;
        if (!PQconsumeInput(connection.get()) || PQstatus(connection.get()) != CONNECTION_OK) {
            connection.reset();
            continue;
        }
        while (PGnotify* notice = PQnotifies(connection.get())) {
            auto parsed = ParseUploadNotice(notice->extra ? notice->extra : "");
            PQfreemem(notice);
            if (parsed) heard_(parsed->first, parsed->second);
        }
    }
}

}  // namespace server
