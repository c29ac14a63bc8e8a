// The boards the server tests play on: every key of the first levels ranked higher first, and a
// few levels whose keys rank the other way.
#pragma once
#include <string>

namespace server_test {

inline std::string TestBoardsText() {
    std::string text;
    for (int level = 1; level <= 5; ++level) {
        for (int key = 1; key <= 8; ++key) {
            text +=
                "board harrowend levels=" + std::to_string(level) + " key=" + std::to_string(key) + " order=higher\n";
        }
    }
    // Level 12: ties on key 2 go to the lower value. Level 13: key 1 ranks lower first.
    text += "board harrowend levels=12 key=1 order=higher\nboard harrowend levels=12 key=2 order=lower\n";
    text += "board harrowend levels=12 key=4 order=higher\n";
    text += "board harrowend levels=13 key=1 order=lower\nboard harrowend levels=13 key=2 order=higher\n";
    text += "rank stack order=higher\nrank other order=higher\n";
    return text;
}

}  // namespace server_test
