#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One row of a top list.
struct LeaderBoard {
    std::string ID;
    std::string Auth;
    std::string User_Info;  // the player's record as JSON
    int Level = 0;
    int Key_Int_1 = 0;
    int Key_Int_2 = 0;
    int Key_Int_3 = 0;
    // The row's 1-based place, sent with the rows around the caller; 0 in the top list.
    int Rank = 0;
};

// The answer of a top-list fetch, best first.
struct LeaderBoardResp {
    // The most rows the service sends; a longer list is cut there.
    static constexpr std::size_t ROWS_MAX = 100;

    // The most rows around the caller kept: the server sends up to 25 on either side and his own.
    static constexpr std::size_t AROUND_MAX = 51;

    int Ranking = 0;
    std::vector<LeaderBoard> List;
    // The caller's row and its neighbours, each with its Rank, when they were asked for.
    std::vector<LeaderBoard> Around;
    // When the period read ends (ms since 1970 UTC), for a board that resets; 0 otherwise.
    std::int64_t PeriodEnd = 0;
};

}  // namespace game
