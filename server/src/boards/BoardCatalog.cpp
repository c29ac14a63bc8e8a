/*
 * Turns the operator's text into a checked list of boards and answers lookups in it. Parse cuts
 * the text into lines, Words splits each line, ParseDeclaration builds one board from the words,
 * and Parse then tests that board against those already taken. The first error ends the parse
 * without a catalog, so a catalog that Parse returns holds at least one board and no duplicates.
 * Boards stay in declaration order in boards_, while index_ maps kind, name, level and key to a
 * position there. Lookups return pointers into boards_, so these last no longer than the catalog
 * they came from.
 */
#include "BoardCatalog.h"

#include <algorithm>

#include "FormService.h"
#include "Numbers.h"

namespace server {
namespace {

// Words of a line; a value in double quotes may hold spaces (a cron schedule does).
std::optional<std::vector<std::string>> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            // Quotes may open in the middle of a word and are dropped, so reset="0 0 * * 1" comes
            // out as the one word reset=0 0 * * 1. Without this the schedule would break into five
            // words.
            if (line[i] == '"') {
                std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                word.append(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<BoardOperator> ParseOperator(std::string_view text) {
    if (text == "best") return BoardOperator::Best;
    if (text == "set") return BoardOperator::Set;
    if (text == "incr") return BoardOperator::Incr;
    if (text == "decr") return BoardOperator::Decr;
    return std::nullopt;
}

// Reads one declaration's words; the error says what is wrong, without the line number.
std::optional<BoardDeclaration> ParseDeclaration(const std::vector<std::string>& words, std::string& error) {
    BoardDeclaration board;
    // Parse skips lines without words before calling here, so words[0] exists.
    if (words[0] != "board" && words[0] != "rank") {
        error = "a declaration starts with board or rank, not " + words[0];
        return std::nullopt;
    }
    board.jsonCall = words[0] == "rank";
    if (words.size() < 2 || !IsBoardName(words[1])) {
        error = "a board needs a name of 1 to 32 characters of A-Z a-z 0-9 _ -";
        return std::nullopt;
    }
    board.name = words[1];
    bool haveLevel = false, haveKey = false, haveOrder = false;
    std::map<std::string, bool> seen;
    for (std::size_t i = 2; i < words.size(); ++i) {
        std::size_t equals = words[i].find('=');
        if (equals == std::string::npos) {
            error = "expected name=value, not " + words[i];
            return std::nullopt;
        }
        std::string name = words[i].substr(0, equals), value = words[i].substr(equals + 1);
        // Looking up a new name inserts it as false, which reads as not given yet.
        if (seen[name]) {
            error = name + " given twice";
            return std::nullopt;
        }
        seen[name] = true;
        // A rank line that gives levels or key matches neither branch and ends as an unknown
        // setting, so its level and key keep their defaults of 1, which FindRank relies on.
        if (name == "levels" && !board.jsonCall) {
            auto level = ParseInt32(value);
            if (!level || *level < 1) {
                error = "levels must be an integer from 1 to 2147483647";
                return std::nullopt;
            }
            board.level = *level;
            haveLevel = true;
        } else if (name == "key" && !board.jsonCall) {
            auto key = ParseInt32(value);
            if (!key || *key < 1 || *key > limits::KEY_COUNT) {
                error = "key must be 1 to 8";
                return std::nullopt;
            }
            board.key = *key;
            haveKey = true;
        } else if (name == "order") {
            if (value != "higher" && value != "lower") {
                error = "order must be higher or lower";
                return std::nullopt;
            }
            board.order = value == "higher" ? SortType::HigherIsBetter : SortType::LowerIsBetter;
            haveOrder = true;
        } else if (name == "operator") {
            auto op = ParseOperator(value);
            if (!op) {
                error = "operator must be best, set, incr or decr";
                return std::nullopt;
            }
            board.op = *op;
        } else if (name == "reset") {
            std::string cronError;
            board.reset = CronSchedule::Parse(value, cronError);
            if (!board.reset) {
                error = cronError;
                return std::nullopt;
            }
            // A schedule can be well formed and still match no date, such as "0 0 31 2 *". The
            // eight years searched from the epoch include the leap days of 1972 and 1976, so a
            // schedule for 29 February passes.
            if (!board.reset->NextAfter(0)) {
                error = "the reset schedule \"" + value + "\" never comes";
                return std::nullopt;
            }
        } else if (name == "highest") {
            board.highest = ParseInt32(value);
            if (!board.highest) {
                error = "highest must be a 32-bit integer";
                return std::nullopt;
            }
        } else {
            error = "unknown setting " + name;
            return std::nullopt;
        }
    }
    if (!board.jsonCall && (!haveLevel || !haveKey)) {
        error = "a board needs levels= and key=";
        return std::nullopt;
    }
    // The field has a default, yet the order must be written out, even on a rank line where only
    // higher is accepted.
    if (!haveOrder) {
        error = "a board needs order=";
        return std::nullopt;
    }
    // The JSON call ranks higher scores first by its protocol, and keeps one value: key 1.
    if (board.jsonCall && board.order != SortType::HigherIsBetter) {
        error = "a rank board orders higher first";
        return std::nullopt;
    }
    return board;
}

}  // namespace

std::optional<BoardCatalog> BoardCatalog::Parse(std::string_view text, std::string& error) {
    BoardCatalog catalog;
    int number = 0;
    std::size_t start = 0;
    // With <= a text that ends in a newline yields one last empty line, which is skipped: for
    // "#\n" start goes 0, 2, 3. After the last line start is set past size(), which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++number;
        // The comment is cut before quotes are read, so a '#' inside quotes also ends the line.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = Words(line);
        std::string lineError;
        if (!words) lineError = "a quote is not closed";
        // Blank lines and lines of comment alone are skipped only after being counted, so the
        // number in an error matches the operator's text.
        if (words && words->empty()) continue;
        std::optional<BoardDeclaration> board;
        if (words) board = ParseDeclaration(*words, lineError);
        if (board) {
            auto key = std::make_tuple(board->jsonCall, board->name, board->level, board->key);
            const BoardDeclaration* sameLevel = nullptr;
            // Any match will do, because boards accepted earlier on one level already agree on
            // their schedule.
            for (const BoardDeclaration& other : catalog.boards_) {
                if (!other.jsonCall && !board->jsonCall && other.name == board->name && other.level == board->level) {
                    sameLevel = &other;
                }
            }
            // Schedules are compared as written, not by meaning: "@weekly" and "0 0 * * 1" on one
            // level are refused as different. A board without a reset counts as empty text, so it
            // cannot share a level with one that resets.
            auto scheduleText = [](const BoardDeclaration& b) { return b.reset ? b.reset->Text() : std::string(); };
            if (catalog.index_.contains(key)) {
                lineError = "this board is declared already";
                board.reset();
            } else if (sameLevel && scheduleText(*sameLevel) != scheduleText(*board)) {
                lineError = "every key of levels " + std::to_string(board->level) + " resets on the same schedule";
                board.reset();
            } else {
                // The index entry is made first, while size() is still the position the board is
                // about to take. Positions stay right when the vector grows, where pointers would
                // not.
                catalog.index_.emplace(key, catalog.boards_.size());
                catalog.boards_.push_back(std::move(*board));
            }
        }
        if (!lineError.empty()) {
            error = "line " + std::to_string(number) + ": " + lineError;
            return std::nullopt;
        }
    }
    if (catalog.boards_.empty()) {
        error = "no board is declared";
        return std::nullopt;
    }
    return catalog;
}

const char* BoardCatalog::DefaultText() {
    // Adjacent literals join into one string, so each line needs its own \n, or Parse would read
    // two declarations as one.
    return "# The game's boards: its best score, military rank and achievement points on level 1,\n"
           "# its best score of the week (from Monday 00:00 UTC) on level 2,\n"
           "# and the score list of its JSON call.\n"
           "board harrowend levels=1 key=1 order=higher operator=best\n"
           "board harrowend levels=1 key=2 order=higher operator=best\n"
           "board harrowend levels=1 key=3 order=higher operator=best\n"
           "board harrowend levels=2 key=1 order=higher operator=best reset=\"@weekly\"\n"
           "rank stack order=higher operator=best\n";
}

// The leading false limits the search to form boards, so a rank of the same name is not found
// here. Null means the board is not declared.
const BoardDeclaration* BoardCatalog::Find(std::string_view app, std::int32_t level, int key) const {
    auto found = index_.find(std::make_tuple(false, std::string(app), level, key));
    return found == index_.end() ? nullptr : &boards_[found->second];
}

// Rank boards are indexed under true with level 1 and key 1, the defaults that ParseDeclaration
// does not let them change.
const BoardDeclaration* BoardCatalog::FindRank(std::string_view rankName) const {
    auto found = index_.find(std::make_tuple(true, std::string(rankName), std::int32_t{1}, 1));
    return found == index_.end() ? nullptr : &boards_[found->second];
}

bool BoardCatalog::HasLevel(std::string_view app, std::int32_t level) const {
    return std::any_of(boards_.begin(), boards_.end(),
                       [&](const BoardDeclaration& b) { return !b.jsonCall && b.name == app && b.level == level; });
}

const CronSchedule* BoardCatalog::LevelSchedule(std::string_view app, std::int32_t level) const {
    // The first board of the level speaks for the others, as Parse refuses keys whose schedules
    // differ. Null also comes back for a level that is not declared; HasLevel tells the two apart.
    for (const BoardDeclaration& b : boards_) {
        if (!b.jsonCall && b.name == app && b.level == level) return b.reset ? &*b.reset : nullptr;
    }
    return nullptr;
}

}  // namespace server
