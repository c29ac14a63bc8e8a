// The boards the operator declares: the only boards the service keeps. Each fixes what a client
// used to choose per request (the sort order) and what it could not choose at all (how an upload
// meets the stored value, a reset schedule, a ceiling on believable values).
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "CronSchedule.h"
#include "store/Store.h"

namespace server {

struct BoardDeclaration {
    // A form board is (appName, levels, key number); a JSON call board is its rankName alone.
    bool jsonCall = false;
    std::string name;  // appName or rankName
    std::int32_t level = 1;
    int key = 1;
    SortType order = SortType::HigherIsBetter;
    BoardOperator op = BoardOperator::Best;
    std::optional<CronSchedule> reset;
    std::optional<std::int32_t> highest;  // values above it are refused
};

class BoardCatalog {
public:
    // One declaration a line, '#' starts a comment (see server/README.md):
    //   board APP levels=N key=K order=higher|lower [operator=best|set|incr|decr]
    //         [reset="CRON"] [highest=V]
    //   rank RANKNAME order=higher [operator=...] [reset="CRON"] [highest=V]
    // A declaration given twice, an unknown word or a bad value is an error naming the line.
    static std::optional<BoardCatalog> Parse(std::string_view text, std::string& error);
    // Exactly the boards the game uses.
    static const char* DefaultText();

    const BoardDeclaration* Find(std::string_view app, std::int32_t level, int key) const;
    const BoardDeclaration* FindRank(std::string_view rankName) const;
    // Whether any key of (app, level) is declared: a post of the record alone needs a board too.
    bool HasLevel(std::string_view app, std::int32_t level) const;
    // The reset schedule of (app, level): every key of a level resets together, since a player's
    // keys share one row. Null when the level never resets.
    const CronSchedule* LevelSchedule(std::string_view app, std::int32_t level) const;
    const std::vector<BoardDeclaration>& All() const { return boards_; }

private:
    std::vector<BoardDeclaration> boards_;
    std::map<std::tuple<bool, std::string, std::int32_t, int>, std::size_t, std::less<>> index_;
};

}  // namespace server
