// Both stores against a plain model: random uploads (ties, negative values, the ends of 32 bits,
// values on the bucket edges), then every order's top list and every player's own rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>

#include "ServerFixture.h"
#include "store/PostgresStore.h"
#include "store/SqliteStore.h"

namespace server_test {
namespace {

using server::KeyOrder;
using server::KeyValues;
using server::SortType;

// Feeds the same uploads to a server::Store and to a map of ModelPlayer, then compares what Top
// returns with a sorted copy of the map. The test body makes 400 uploads and calls checkQueries
// after every second one, so reads fall between writes, with a larger round at the end. The
// expected order comes from Ahead alone. All random choices draw on one generator with a fixed
// seed, so an added or removed draw changes everything after it.
struct ModelPlayer {
    std::string auth;
    int order = 0;  // who came first
    KeyValues keys;
    int uploads = 0;  // the record says which upload it came with
};

// Keys decide in the order given; the next one counts only when both players have equal values or
// both lack one. A missing value loses in either direction: with a lower-first key, 900 is still
// ahead of no value. The final tie-break differs for every player, so std::sort has no equal
// elements to place as it likes.
bool Ahead(const ModelPlayer& a, const ModelPlayer& b, const std::vector<KeyOrder>& keys) {
    for (const KeyOrder& key : keys) {
        const auto& x = a.keys[key.number - 1];
        const auto& y = b.keys[key.number - 1];
        if (x && !y) return true;
        if (!x && y) return false;
        if (x && y && *x != *y) return key.type == SortType::HigherIsBetter ? *x > *y : *x < *y;
    }
    return a.order < b.order;
}

class StoreRankTest : public ::testing::TestWithParam<Backend> {
protected:
    // SharedPostgres is reached only in the PostgreSQL case, so the SQLite run alone starts no
    // server.
    std::unique_ptr<server::Store> OpenStore() {
        if (GetParam() == Backend::Sqlite) return std::make_unique<server::SqliteStore>(dir_.Path() / "rank.sqlite");
        return std::make_unique<server::PostgresStore>(SharedPostgres().CreateDatabase(), "", 2);
    }
    TempDir dir_;
};

TEST_P(StoreRankTest, TopListsAndOwnRanksMatchAPlainSort) {
    auto store = OpenStore();
    std::mt19937 random(20261225);
    const std::vector<std::int32_t> edges = {INT_MIN, INT_MIN + 1, -65536,   -257,     -256,        -255,
                                             -1,      0,           1,        255,      256,         257,
                                             65535,   65536,       16777215, 16777216, INT_MAX - 1, INT_MAX};
    auto value = [&]() -> std::int32_t {
        switch (random() % 3) {
            case 0:
                return static_cast<std::int32_t>(random() % 7) - 3;  // many ties
            case 1:
                return edges[random() % edges.size()];
            default:
                // The upper half of the generator's range wraps to negative values: 4294967295
                // becomes -1.
                return static_cast<std::int32_t>(random());
        }
    };
    std::map<std::string, ModelPlayer> model;
    // Compares `queries` random top lists and own ranks with the model.
    // A few shapes asked again and again, as the game does, so lists come back from the cache.
    const SortType up = SortType::HigherIsBetter, down = SortType::LowerIsBetter;
    const std::vector<std::vector<KeyOrder>> usual = {
        {{1, up}, {2, up}, {3, up}}, {{3, up}}, {{1, down}, {3, up}}, {{2, up}, {3, down}}};
    auto checkQueries = [&](int queries) {
        for (int query = 0; query < queries; ++query) {
            std::vector<KeyOrder> keys;
            if (queries < 10) {
                keys = usual[random() % usual.size()];
            } else {
                for (int key = 1; key <= 3; ++key) {
                    // Key 3 is forced in when keys 1 and 2 were both skipped, because keys[0] is
                    // read below.
                    if (random() % 2 || (key == 3 && keys.empty())) keys.push_back({key, random() % 2 ? up : down});
                }
            }
            std::vector<ModelPlayer> ranked;
            for (const auto& [auth, player] : model) {
                // A player without a value for the first key is off the list and has no rank; a
                // missing later key only places them lower.
                if (player.keys[keys[0].number - 1]) ranked.push_back(player);
            }
            std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) { return Ahead(a, b, keys); });
            // Few distinct counts, so lists come back from the cache as well as from the store.
            int count = std::vector<int>{1, 5, 20, 100}[random() % 4];
            if (queries < 10) count = random() % 2 ? 5 : 20;
            for (int asker = 0; asker < 4; ++asker) {
                std::string auth = "p" + std::to_string(random() % 130);  // some never uploaded
                server::TopList top = store->Top({"board", 1, auth, keys, count});
                // Stays 0 for an asker who is not in ranked. Otherwise the rank counts over the
                // whole list, not just the rows asked for: with count 5, the 30th player still
                // expects 30.
                std::int64_t expectedRank = 0;
                for (std::size_t i = 0; i < ranked.size(); ++i) {
                    if (ranked[i].auth == auth) expectedRank = static_cast<std::int64_t>(i) + 1;
                }
                EXPECT_EQ(top.ownRank, expectedRank) << "query " << query << " asked by " << auth;
                // A mismatch leaves the lambda here, before the loop below could index past the
                // end of ranked.
                ASSERT_EQ(top.players.size(), std::min<std::size_t>(count, ranked.size()));
                for (std::size_t i = 0; i < top.players.size(); ++i) {
                    ASSERT_EQ(top.players[i].auth, ranked[i].auth) << "query " << query << " row " << i;
                    EXPECT_EQ(top.players[i].keys, ranked[i].keys);
                    // The record must come from the player's latest upload, even when that upload
                    // improved no key or carried none.
                    EXPECT_EQ(top.players[i].record,
                              "{\"uId\":\"" + ranked[i].auth + "\",\"n\":" + std::to_string(ranked[i].uploads) + "}");
                }
            }
        }
    };
    for (int upload = 0; upload < 400; ++upload) {
        std::string auth = "p" + std::to_string(random() % 120);
        // For a known player try_emplace changes nothing, so order keeps its first value. The size
        // is read before the insertion: the first player gets 0, the third gets 2.
        auto [it, added] = model.try_emplace(auth, ModelPlayer{auth, static_cast<int>(model.size()), {}, 0});
        ModelPlayer& player = it->second;
        ++player.uploads;
        server::ScoreUpload scores{
            "board", 1, auth, "{\"uId\":\"" + auth + "\",\"n\":" + std::to_string(player.uploads) + "}", {}};
        for (int key = 1; key <= 3; ++key) {
            if (random() % 3 == 0) continue;
            scores.keys.push_back({key, value(), random() % 2 ? SortType::HigherIsBetter : SortType::LowerIsBetter});
        }
        store->Upload(scores);
        for (const auto& key : scores.keys) {
            auto& slot = player.keys[key.number - 1];
            // The direction sent with this upload picks the value that stays, and it may differ
            // from the last one: from 5, a 3 sent as lower-is-better gives 3, then a 4 sent as
            // higher-is-better gives 4.
            slot = !slot ? key.value
                         : (key.type == SortType::HigherIsBetter ? std::max(*slot, key.value)
                                                                 : std::min(*slot, key.value));
        }
        if (upload % 2 == 1) checkQueries(2);
        // Another board and level must not leak in.
        if (upload == 200) {
            // The model is not told of these two rows. If they leaked, INT_MAX would lift p1 in
            // lists that rank key 1 higher first.
            store->Upload({"board", 2, "p1", "{}", {{1, INT_MAX, SortType::HigherIsBetter}}, {}});
            store->Upload({"other", 1, "p1", "{}", {{1, INT_MAX, SortType::HigherIsBetter}}, {}});
        }
    }
    checkQueries(40);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreRankTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
