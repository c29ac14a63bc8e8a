// Where the boards live. Both backends keep the same schema and give the same answers.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Limits.h"

namespace server {

// Which way a key ranks: the wire values of keyIntType.
enum class SortType { HigherIsBetter = 1, LowerIsBetter = 2 };

// How an upload meets the stored value: keep the better one, replace it, add to it, take from it.
enum class BoardOperator { Best, Set, Incr, Decr };

using KeyValues = std::array<std::optional<std::int32_t>, limits::KEY_COUNT>;

struct KeyUpload {
    int number = 1;  // 1..KEY_COUNT
    std::int32_t value = 0;
    SortType type = SortType::HigherIsBetter;
    BoardOperator op = BoardOperator::Best;
};

// One upload: an upsert of the player (board, level, auth) meeting each key sent by its operator.
struct ScoreUpload {
    std::string board;
    std::int32_t level = 1;
    std::string auth;
    std::string record;  // the player record's JSON text, stored as given
    std::vector<KeyUpload> keys;
    // The device key the request was signed with: registered for the auth if it holds none yet,
    // refused if it holds another. Empty for a key-less request, refused once the auth holds one.
    std::string deviceKey;
};

struct KeyOrder {
    int number = 1;
    SortType type = SortType::HigherIsBetter;
};

// A top list: ordered by keys[0], ties by the later keys, then by row id.
struct TopQuery {
    std::string board;
    std::int32_t level = 1;
    std::string auth;  // whose own rank to report
    std::vector<KeyOrder> keys;
    int count = limits::COUNT_DEFAULT;
    std::int64_t from = 1;                 // the place the list starts at
    int around = 0;                        // rows wanted on either side of the caller's place
    std::vector<std::string> owners = {};  // players whose own rows are wanted
};

struct RankedPlayer {
    std::int64_t id = 0;
    std::string auth;
    std::string record;
    KeyValues keys;
};

// A top list's rows. Shared: a list kept in memory goes out to every caller without a copy, and
// its identity tells an answer already built from it.
class TopRows {
public:
    using Shared = std::shared_ptr<const std::vector<RankedPlayer>>;

    TopRows() = default;
    TopRows(std::vector<RankedPlayer> rows)
        : rows_(std::make_shared<const std::vector<RankedPlayer>>(std::move(rows))) {}
    explicit TopRows(Shared rows) : rows_(std::move(rows)) {}

    std::size_t size() const { return rows_ ? rows_->size() : 0; }
    bool empty() const { return size() == 0; }
    const RankedPlayer& operator[](std::size_t i) const { return (*rows_)[i]; }
    const RankedPlayer* begin() const { return rows_ ? rows_->data() : nullptr; }
    const RankedPlayer* end() const { return begin() + size(); }
    const Shared& Share() const { return rows_; }

private:
    Shared rows_;
};

struct PlacedPlayer {
    std::int64_t rank = 0;  // 1-based
    RankedPlayer player;
};

struct TopList {
    std::int64_t ownRank = 0;  // 1-based; 0 when the caller is not ranked
    TopRows players;
    std::vector<PlacedPlayer> around;  // the caller and his neighbours, best first
    std::vector<PlacedPlayer> owners;  // the owners asked who are ranked, best first
};

// A store that could not do its job; the message is for the server's log, not for the client.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An upload the store refused for what it holds, not for a failure; nothing was written.
class UploadRefused : public StoreError {
public:
    using StoreError::StoreError;
};

// An upload for an auth that another device key holds (or that any key holds, for a key-less
// upload); nothing was written.
class DeviceKeyTaken : public UploadRefused {
public:
    DeviceKeyTaken() : UploadRefused("auth is registered to another device") {}
};

// An upload for an auth the operator banned; nothing was written.
class AuthBanned : public UploadRefused {
public:
    AuthBanned() : UploadRefused("auth is banned") {}
};

class SqlSession;
enum class Dialect;

// For /metrics.
struct StoreStats {
    int connectionsOpen = 0;  // to the primary (or the SQLite readers)
    int connectionsBusy = 0;
    int connectionsLimit = 0;
    std::int64_t signatures = 0;  // in the replay table
    std::uint64_t cacheHits = 0;
    std::uint64_t cacheMisses = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // Atomic: on a throw nothing was written.
    virtual void Upload(const ScoreUpload& upload) = 0;
    // Many uploads in one transaction, for imports and seeding; atomic as a whole.
    virtual void UploadMany(const std::vector<ScoreUpload>& uploads) = 0;
    virtual TopList Top(const TopQuery& query) = 0;
    // The device key registered for the auth, if any.
    virtual std::optional<std::string> DeviceKey(const std::string& auth) = 0;
    // True while the database answers.
    virtual bool Ping() = 0;
    // The operator's work on the tables, in one write transaction: committed when `work` returns,
    // rolled back when it throws.
    virtual void Administer(const std::function<void(SqlSession&, Dialect)>& work) = 0;

    // Stores an accepted request's signature until `expiresAtMs`, for every server on the
    // database; false when it is held already.
    virtual bool RememberSignature(const std::string& signature, std::int64_t nowMs, std::int64_t expiresAtMs) = 0;
    // Why the store serves with less than it was set up with (a replica gone); empty when whole.
    virtual std::string Degraded() { return {}; }
    virtual StoreStats Stats() = 0;
};

}  // namespace server
