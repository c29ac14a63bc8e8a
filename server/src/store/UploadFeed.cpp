/*
 * Passes uploads between servers as PostgreSQL notices, with one background thread that owns the
 * database connection. Announce queues a text and wakes the thread through an eventfd; Loop then
 * lets Send publish what is queued, and hands the notices it receives, once parsed, to the heard_
 * callback. mutex_ guards the queue and the stop flag, and is not held during database calls or
 * the callback. UploadNotice and ParseUploadNotice must agree on the order of the cells.
 */
#include "UploadFeed.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "Numbers.h"
#include "PgConnect.h"

namespace server {
namespace {

constexpr int NUMBERS = 3 + limits::KEY_COUNT;  // level, id, version, the keys

struct CloseConnection {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, CloseConnection>;

Connection Listen(const std::string& url) {
    Connection connection(ConnectPostgres(url));
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) return nullptr;
    // LISTEN folds an unquoted name to lower case while pg_notify takes it as given, so
    // UPLOAD_CHANNEL has to stay in lower case for the two to meet.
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
    // An unset key still gets its tab, with nothing before the next one, so the later cells keep
    // their places.
    for (const auto& key : scores.keys) text += '\t' + (key ? std::to_string(*key) : std::string());
    return text + '\t' + upload.auth;
}

std::optional<std::pair<ScoreUpload, StoredScores>> ParseUploadNotice(const std::string& text) {
    std::vector<std::string_view> cells;
    std::string_view rest = text;
    // Runs NUMBERS + 1 times, for the board and then the numbers. Each of these cells must end in
    // a tab; what is left after the last is the auth, which may therefore hold tabs itself.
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
    const auto level = ParseInt32(cells[1]);
    const auto id = ParseDigits(cells[2], 18);
    const auto version = ParseDigits(cells[3], 18);
    if (!level || !id || !version) return std::nullopt;
    upload.level = *level;
    scores.id = *id;
    scores.boardVersion = *version;
    for (int i = 0; i < limits::KEY_COUNT; ++i) {
        // Cells 0 to 3 are the board, level, id and version, so key i is in cell 4 + i. An empty
        // cell is an unset key, not an error.
        std::string_view cell = cells[4 + i];
        if (cell.empty()) continue;
        const auto value = ParseInt32(cell);
        if (!value) return std::nullopt;
        scores.keys[i] = *value;
    }
    return std::pair{std::move(upload), std::move(scores)};
}

UploadFeed::UploadFeed(std::string url, Heard heard) : url_(std::move(url)), heard_(std::move(heard)) {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) throw StoreError("eventfd failed");
    // Started last, because Loop uses the other members at once, wakeFd_ among them.
    thread_ = std::thread([this] { Loop(); });
}

UploadFeed::~UploadFeed() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that Pause cannot miss it between testing the flag and going to
        // sleep. The notify below ends a Pause, the eventfd write ends a poll.
        stopping_ = true;
    }
    wake_.notify_all();
    std::uint64_t one = 1;
    if (::write(wakeFd_, &one, sizeof one) < 0) {
        // The loop also wakes by itself within 200 ms.
    }
    // The thread must be gone before the descriptor it polls is closed.
    thread_.join();
    ::close(wakeFd_);
}

void UploadFeed::Announce(std::string notice) {
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() >= MAX_WAITING) return;
        // Queued before the eventfd is written, so the loop finds the notice when it wakes.
        waiting_.push_back(std::move(notice));
    }
    std::uint64_t one = 1;
    if (::write(wakeFd_, &one, sizeof one) < 0) {
        // The counter is full, so the loop is woken already.
    }
}

// One transaction for all the notices waiting; PostgreSQL delivers them at its commit.
void UploadFeed::Send(PGconn* connection) {
    std::vector<std::string> notices;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once frees the lock before the round trips to the database, so
        // Announce does not wait for them.
        notices.swap(waiting_);
    }
    if (notices.empty()) return;
    auto run = [&](const char* sql, const std::string* notice) {
        const char* values[] = {UPLOAD_CHANNEL, notice ? notice->c_str() : nullptr};
        PGresult* result =
            notice ? PQexecParams(connection, sql, 2, nullptr, values, nullptr, nullptr, 0) : PQexec(connection, sql);
        ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    };
    if (!run("BEGIN", nullptr)) return;
    for (const std::string& notice : notices) {
        // A failed statement aborts the transaction, and COMMIT then rolls it back: the notices
        // before the failed one are not delivered either. COMMIT is still needed to end the
        // transaction.
        if (!run("SELECT pg_notify($1, $2)", &notice)) break;
    }
    run("COMMIT", nullptr);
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
                {
                    std::lock_guard lock(mutex_);
                    // Without a connection the queue is emptied on each try, about once a second,
                    // instead of growing through an outage.
                    waiting_.clear();
                }
                Pause(std::chrono::seconds(1));
                continue;
            }
        }
        // Wakes for notices heard or to send, and at least five times a second anyway.
        pollfd wait[2] = {{PQsocket(connection.get()), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(wait, 2, 200) < 0) continue;
        if (wait[1].revents & POLLIN) {
            std::uint64_t count = 0;
            // Reading sets the counter back to zero. It comes before Send, so a notice queued
            // after the swap raises the counter again and wakes the next poll.
            if (::read(wakeFd_, &count, sizeof count) < 0) count = 0;
            Send(connection.get());
        }
        // Done on every round, whatever poll reported for the socket: the statements in Send may
        // already have read notices into libpq, and poll would not show those.
        if (!PQconsumeInput(connection.get()) || PQstatus(connection.get()) != CONNECTION_OK) {
            connection.reset();
            continue;
        }
        while (PGnotify* notice = PQnotifies(connection.get())) {
            auto parsed = ParseUploadNotice(notice->extra ? notice->extra : "");
            // The parsed values are copies, so the notice can be freed before they are used.
            PQfreemem(notice);
            // Runs on the feed's thread. PostgreSQL also delivers a notice to the session that
            // sent it, so this server's own announcements come back here.
            if (parsed) heard_(parsed->first, parsed->second);
        }
    }
}

}  // namespace server
