#pragma once
#include <cstddef>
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
};

// The answer of a top-list fetch, best first.
struct LeaderBoardResp {
    // The most rows the service sends; a longer list is cut there.
    static constexpr std::size_t ROWS_MAX = 100;

    int Ranking = 0;
    std::vector<LeaderBoard> List;
};

}  // namespace game
