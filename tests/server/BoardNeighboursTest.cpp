// Rows beside the top list: the caller's neighbours (around), pages from any place (from) and
// players by auth (owners), on both stores, checked against the whole board read in one list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerFixture.h"

namespace server_test {
namespace {

// Seeds boards through ordinary uploads and reads them back with extra form fields. The tests take
// one plain read of the whole board as the reference and compare every slice, page or set of
// owners with it, so no expected order is written out by hand.
class BoardNeighboursTest : public ServerFixture {
public:
    // 40 players on level 1 with ties on key 1, broken by key 2 (or its absence), then by row id.
    void Seed() {
        // Groups of four share a value on key 1. For example n4 to n7 all have 10 there, with 1,
        // 2, 0 and no value on key 2.
        for (int i = 0; i < 40; ++i) {
            std::map<int, int> keys{{1, (i / 4) * 10}};
            if (i % 4 != 3) keys[2] = i % 3;
            ASSERT_EQ(Client().Upload(Name(i), keys).status, 200);
        }
    }
    static std::string Name(int i) { return "n" + std::to_string(i); }

    // Builds the form itself so that around, from or owners can be added to it. Both keys are
    // asked for with type 1, and the default count of 100 exceeds the 40 seeded rows, so a read
    // without extras returns the whole board.
    Reply Read(const std::string& auth, Fields extra, int count = 100) {
        Fields fields{{"levels", "1"}, {"count", std::to_string(count)}, {"keyIntType1", "1"}, {"keyIntType2", "1"}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return Client().Form("get", fields, auth, Record(auth));
    }

    // The payload sits under data twice. It is returned by value, so it stays valid after the
    // reply is gone.
    static json Data(const Reply& reply) { return reply.body["data"]["data"]; }
};

TEST_P(BoardNeighboursTest, AroundIsTheSliceOfTheBoardAtTheCallersPlace) {
    Seed();
    const std::vector<std::string> board = AuthsOf(Read("n0", {}));
    ASSERT_EQ(board.size(), 40u);
    // 3 gives windows that mostly lie inside the board, and 25 is the largest value accepted. With
    // 25, place 20 of 40 is cut at both ends and gets the whole board.
    for (int around : {3, 25}) {
        for (const std::string& auth : board) {
            Reply reply = Read(auth, {{"around", std::to_string(around)}});
            ASSERT_EQ(reply.status, 200) << reply.body;
            const int place = RankingOf(reply);
            // The place is verified before it serves as the centre of the expected window.
            ASSERT_EQ(board[place - 1], auth);
            // The window is cut at the ends of the board, not shifted: place 2 with around 3 gives
            // places 1 to 5, five rows and not seven.
            const int first = std::max(1, place - around), last = std::min<int>(board.size(), place + around);
            const json rows = Data(reply)["Around"];
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(last - first + 1)) << auth;
            for (int p = first; p <= last; ++p) {
                // Rank is the place on the whole board, not the position within the slice.
                EXPECT_EQ(rows[p - first]["Rank"], p) << auth;
                EXPECT_EQ(rows[p - first]["Auth"], board[p - 1]) << auth << " at " << p;
            }
        }
    }
    // Someone with no row has no neighbours; the list itself is as ever.
    Reply stranger = Read("stranger", {{"around", "5"}}, 3);
    EXPECT_TRUE(Data(stranger)["Around"].empty());
    EXPECT_EQ(AuthsOf(stranger), (std::vector<std::string>(board.begin(), board.begin() + 3)));
}

TEST_P(BoardNeighboursTest, FromPagesTheBoardFromAnyPlace) {
    Seed();
    const std::vector<std::string> board = AuthsOf(Read("n0", {}));
    // These cover the start, the middle, a short last page, the last row and places past the end.
    // From 38, a page of five has three rows; from 41 it is empty but still answered with 200.
    for (int from : {1, 2, 17, 38, 40, 41, 1000}) {
        Reply page = Read("n5", {{"from", std::to_string(from)}}, 5);
        ASSERT_EQ(page.status, 200) << page.body;
        std::vector<std::string> expected;
        for (int p = from; p < from + 5 && p <= 40; ++p) expected.push_back(board[p - 1]);
        EXPECT_EQ(AuthsOf(page), expected) << from;
        EXPECT_EQ(RankingOf(page), RankingOf(Read("n5", {})));  // the caller's place is the whole board's
        if (from > 1) EXPECT_EQ(Data(page)["From"], from);
    }
    // Pages of a board that ranks lower first, with ties and negative values.
    for (int i = 0; i < 12; ++i) {
        // The values run through -10, -3, 4, 11 and 18, so twelve players share five values and
        // each value is a tie. Type 2 matches the order of level 13.
        ASSERT_EQ(Client().Upload(Name(i), {{1, (i % 5) * 7 - 10}}, 13, {{1, 2}}).status, 200);
    }
    auto lower = [&](Fields extra, int count) {
        Fields fields{{"levels", "13"}, {"count", std::to_string(count)}, {"keyIntType1", "2"}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return AuthsOf(Client().Form("get", fields, "n1", Record("n1")));
    };
    const std::vector<std::string> ascending = lower({}, 100);
    ASSERT_EQ(ascending.size(), 12u);
    for (int from = 2; from <= 13; ++from) {
        // Both ends are capped at the 12 rows. A page of three from 11 has two rows, and from 13
        // both iterators are at the end, so nothing is expected.
        std::vector<std::string> expected(ascending.begin() + std::min(from - 1, 12),
                                          ascending.begin() + std::min(from + 2, 12));
        EXPECT_EQ(lower({{"from", std::to_string(from)}}, 3), expected) << from;
    }
    // A page after an upload sees it: pages are not kept between requests.
    ASSERT_EQ(Client().Upload("late", {{1, 1000}}).status, 200);
    // 1000 beats the seeded best of 90, so the former leader has moved to place 2.
    EXPECT_EQ(AuthsOf(Read("n5", {{"from", "2"}}, 1)), (std::vector<std::string>{board[0]}));
}

TEST_P(BoardNeighboursTest, OwnersAnswerThosePlayersRowsWithTheirPlaces) {
    Seed();
    ASSERT_EQ(Client().Upload("keyless", {{2, 5}}).status, 200);  // no value for the ordering key
    const std::vector<std::string> board = AuthsOf(Read("n0", {}));
    // The list is out of order, names n0 twice and includes an unknown player and one without a
    // place. Three rows remain, and the count of 1 does not limit them, since it applies to the
    // top list.
    Reply friends = Read("n0", {{"owners", "n39,nobody,n0,keyless,n17,n0"}}, 1);
    ASSERT_EQ(friends.status, 200) << friends.body;
    const json rows = Data(friends)["Owners"];
    ASSERT_EQ(rows.size(), 3u) << rows;
    int previous = 0;
    for (const json& row : rows) {
        const int place = row["Rank"].get<int>();
        // Strictly rising places prove two things at once: the rows come in board order, not in
        // the order asked, and the repeated n0 is answered once.
        EXPECT_GT(place, previous);
        EXPECT_EQ(board[place - 1], row["Auth"].get<std::string>());
        previous = place;
    }
}

TEST_P(BoardNeighboursTest, OutOfBoundsAsksAreRefused) {
    std::string many;
    for (int i = 0; i < 101; ++i) many += (i ? "," : "") + Name(i);
    // Cutting at the last comma drops the 101st name, which leaves exactly the 100 that are still
    // accepted.
    std::string hundred = many.substr(0, many.rfind(','));
    const std::vector<std::pair<Fields, int>> cases = {
        {{{"around", "25"}}, 200},
        {{{"around", "26"}}, 400},
        {{{"around", "-1"}}, 400},
        {{{"around", "x"}}, 400},
        {{{"from", "0"}}, 400},
        {{{"from", "1.5"}}, 400},
        {{{"owners", hundred}}, 200},
        {{{"owners", many}}, 400},
        {{{"owners", ""}}, 400},
        {{{"owners", "a,,b"}}, 400},
        {{{"owners", std::string(129, 'a')}}, 400},
    };
    // Nothing is seeded and the asker has no row, so the status depends on the field alone.
    for (const auto& [fields, status] : cases) {
        Reply reply = Read("asker", fields);
        EXPECT_EQ(reply.status, status) << fields[0].first << "=" << fields[0].second.substr(0, 40) << reply.body;
    }
}

// Runs each test above on both stores.
INSTANTIATE_TEST_SUITE_P(Stores, BoardNeighboursTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace server_test
