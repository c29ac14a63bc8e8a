/*
 * Carries out one operator command against the store, writing tab-separated rows or a short
 * report. The words are parsed, the command name, its board and the number of operands are
 * checked, and only then is the store opened, so those mistakes end the run before any row is
 * touched. A listing goes through the store's ordinary top query, while the other commands work on
 * the SQL session inside a single Administer callback. Errors travel as exceptions up to RunAdmin,
 * which turns them into a message and an exit code.
 */
#include "AdminCommand.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "Clock.h"
#include "Json.h"
#include "Numbers.h"
#include "ServerOptions.h"
#include "boards/BoardCatalog.h"
#include "boards/BoardPeriod.h"
#include "store/Boards.h"
#include "store/Moderation.h"
#include "store/OpenStore.h"

namespace server {
namespace {

// Marks a mistake in what the operator supplied, the boards file included. RunAdmin catches it
// apart from other failures, points to the help text and returns 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AdminOptions {
    std::string database;
    std::string boardsFile;
    std::int32_t count = 20;
    std::int64_t from = 1;
    bool previous = false;
    std::vector<std::string> words;  // the command and its operands
};

// Options may stand before, between or after the words, since whatever does not begin with "--" is
// collected in order. An operand that does begin with "--" is taken for an option.
AdminOptions ParseAdminOptions(const std::vector<std::string>& arguments) {
    AdminOptions o;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Moves i on to the value and returns a reference into arguments; a stays bound to the
        // option's name, so the error messages can still use it.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(a + " needs a value");
            return arguments[++i];
        };
        if (a == "--db") {
            o.database = value();
        } else if (a == "--boards") {
            o.boardsFile = value();
        } else if (a == "--count") {
            auto n = ParseInt32(value());
            // ParseInt32 also reads negative numbers, so "-5" parses and is refused by the range
            // test.
            if (!n || *n < 1 || *n > 1000) throw UsageError("--count takes 1 to 1000");
            o.count = *n;
        } else if (a == "--from") {
            auto n = ParseInt32(value());
            if (!n || *n < 1) throw UsageError("--from takes a place of at least 1");
            o.from = *n;
        } else if (a == "--previous") {
            o.previous = true;
        } else if (a.starts_with("--")) {
            throw UsageError("unknown option '" + a + "'");
        } else {
            o.words.push_back(a);
        }
    }
    if (o.database.empty()) o.database = DefaultDatabase();
    return o;
}

// The built-in text is parsed just like a file, and a file replaces it entirely: the two are not
// merged.
BoardCatalog LoadBoards(const std::string& file) {
    std::string text = BoardCatalog::DefaultText();
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw UsageError("cannot read the boards file " + file);
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    std::string error;
    auto boards = BoardCatalog::Parse(text, error);
    if (!boards) throw UsageError("the boards: " + error);
    return std::move(*boards);
}

// A board as the operator names it: "APP LEVELS" for a form board, "rank:NAME" for a JSON call's.
struct NamedBoard {
    std::string storeName;  // without a period
    std::int32_t level = 1;
    std::vector<KeyOrder> keys;  // the declared keys in number order, each in its order
    const CronSchedule* schedule = nullptr;
    std::string shown;
};

// Turns the words from position at onwards into one board. words[0] is the command and must exist;
// RunAdmin answers an empty command line before getting here. A rank board uses one word, a form
// board two.
NamedBoard ResolveBoard(const BoardCatalog& boards, const std::vector<std::string>& words, std::size_t at) {
    if (words.size() <= at) throw UsageError(words[0] + " needs a board: APP LEVELS, or rank:NAME");
    NamedBoard board;
    const std::string& name = words[at];
    if (name.starts_with("rank:")) {
        const BoardDeclaration* declared = boards.FindRank(name.substr(5));
        if (!declared) throw UsageError("no board " + name + " is declared");
        // "rank:weekly" is stored as "json:weekly"; substr(5) drops the operator's prefix.
        board.storeName = "json:" + name.substr(5);
        // A rank board is listed by key 1 alone, highest first.
        board.keys = {{1, SortType::HigherIsBetter}};
        // Points into the declaration, so the catalogue has to outlive the board; Run keeps both
        // in its own scope, catalogue first.
        board.schedule = declared->reset ? &*declared->reset : nullptr;
        board.shown = name;
        return board;
    }
    if (words.size() <= at + 1) throw UsageError(words[0] + " needs the board's LEVELS after " + name);
    auto level = ParseInt32(words[at + 1]);
    if (!level || *level < 1) throw UsageError("LEVELS must be a positive integer");
    // Gaps are allowed: with only keys 1 and 3 declared, board.keys holds those two, still in
    // number order. No key at all means there is no such board.
    for (int key = 1; key <= limits::KEY_COUNT; ++key) {
        if (const BoardDeclaration* declared = boards.Find(name, *level, key))
            board.keys.push_back({key, declared->order});
    }
    if (board.keys.empty()) throw UsageError("no board " + name + " levels " + words[at + 1] + " is declared");
    board.storeName = name;
    board.level = *level;
    board.schedule = boards.LevelSchedule(name, *level);
    board.shown = name + " levels " + words[at + 1];
    return board;
}

// The stored name of the board's current or previous period.
std::string PeriodName(const NamedBoard& board, bool previous) {
    // A board without a schedule has a single period, so there is no previous one to name.
    if (previous && !board.schedule) throw UsageError(board.shown + " does not reset");
    auto period = PeriodOf(board.schedule, board.storeName, SystemClockMs(), previous);
    if (!period) throw UsageError(board.shown + " has no such period");
    return period->storeBoard;
}

// Finds a name to show beside a row. A record that does not parse or holds no usable name gives an
// empty column instead of ending the listing.
std::string NameIn(const std::string& record) {
    auto parsed = ParseJson(record, 16);
    if (!parsed || !parsed->is_object()) return "";
    for (const char* member : {"fbName", "name"}) {
        auto it = parsed->find(member);
        // Names of one byte or none are passed over, so an fbName of "-" falls back to name.
        if (it != parsed->end() && it->is_string() && it->get<std::string>().size() > 1) return it->get<std::string>();
    }
    return "";
}

void PrintRow(std::ostream& out, std::int64_t place, const RankedPlayer& player) {
    out << place << '\t' << player.id << '\t' << player.auth << '\t' << NameIn(player.record);
    for (int i = 0; i < limits::KEY_COUNT; ++i) {
        // A dash marks an absent key, which keeps it apart from a stored 0.
        out << '\t' << (player.keys[i] ? std::to_string(*player.keys[i]) : "-");
    }
    out << '\n';
}

// Begins with a tab because the caller writes its own first columns. The eight names have to match
// KEY_COUNT, which PrintRow loops over.
const char* KEYS_HEADER = "\tk1\tk2\tk3\tk4\tk5\tk6\tk7\tk8\n";

// Both bounds count the command itself: 2 means one operand.
void NeedWords(const AdminOptions& o, std::size_t least, std::size_t most) {
    if (o.words.size() < least || o.words.size() > most) throw UsageError("wrong operands for " + o.words[0]);
}

int Run(const AdminOptions& o, std::ostream& out) {
    BoardCatalog boards = LoadBoards(o.boardsFile);
    const std::string& command = o.words[0];
    static const std::vector<std::string> COMMANDS = {"list", "show", "remove", "ban", "unban", "reset", "recount"};
    // An unknown word has to stop here: the operand checks below would treat it like show or
    // unban, and the callback would match no branch and do nothing.
    if (std::find(COMMANDS.begin(), COMMANDS.end(), command) == COMMANDS.end()) {
        throw UsageError("unknown admin command '" + command + "'");
    }
    std::optional<NamedBoard> board;
    if (command == "list" || command == "reset" || command == "recount") {
        board = ResolveBoard(boards, o.words, 1);
        // Resolving first gives a missing board its more exact message; this then catches surplus
        // words, as in "list rank:weekly 5".
        NeedWords(o, 2, board->storeName.starts_with("json:") ? 2 : 3);
    } else if (command == "remove") {
        NeedWords(o, 2, 4);
        // With no board named, board stays empty and the removal below covers the player's rows on
        // every board.
        if (o.words.size() > 2) board = ResolveBoard(boards, o.words, 2);
    } else if (command == "ban") {
        // The reason is one operand, so a reason of several words has to arrive quoted.
        NeedWords(o, 2, 3);
    } else {
        NeedWords(o, 2, 2);
    }
    StoreChoice choice = OpenStore(o.database, "", 2, false);
    Store& store = *choice.store;

    if (command == "list") {
        TopQuery query;
        query.board = PeriodName(*board, o.previous);
        query.level = board->level;
        query.keys = board->keys;
        query.count = o.count;
        query.from = o.from;
        TopList top = store.Top(query);
        out << "place\tid\tauth\tname" << KEYS_HEADER;
        // Places are counted on from the first one asked for, not read from the rows: with --from
        // 21 the rows show 21, 22, 23, and players with equal keys still get different places.
        std::int64_t place = o.from;
        for (const RankedPlayer& player : top.players) PrintRow(out, place++, player);
        return 0;
    }
    store.Administer([&](SqlSession& session, Dialect dialect) {
        if (command == "show") {
            const std::string& auth = o.words[1];
            auto rows = RowsOf(session, dialect, auth);
            out << "auth " << auth << ": " << rows.size() << (rows.size() == 1 ? " row" : " rows");
            // Ban and device key are looked up apart from the rows, so they are shown even for an
            // auth that has none.
            if (auto ban = FindBan(session, dialect, auth)) {
                out << ", banned since " << ban->sinceMs << " ms (" << ban->reason << ")";
            }
            if (auto key = ReadDeviceKey(session, dialect, auth)) out << ", device key " << *key;
            out << "\nboard\tlevels\tid\tname" << KEYS_HEADER;
            for (const BoardRow& row : rows) {
                out << row.board << '\t' << row.level << '\t';
                PrintRow(out, row.player.id, row.player);
            }
        } else if (command == "remove") {
            std::string prefix;
            // The "@" ends the name before a period's suffix, so removing from "json:week" also
            // reaches names beginning "json:week@" but leaves "json:weekly" alone.
            std::size_t removed = RemoveRows(session, dialect, o.words[1], [&](const BoardRow& row) {
                if (!board) return true;
                // Every period of the board: a cheater's rows go from the weeks before as well.
                return row.level == board->level &&
                       (row.board == board->storeName || row.board.starts_with(board->storeName + "@"));
            });
            out << "removed " << removed << (removed == 1 ? " row" : " rows") << " of " << o.words[1] << '\n';
        } else if (command == "ban") {
            Ban(session, dialect, {o.words[1], o.words.size() > 2 ? o.words[2] : "", SystemClockMs()});
            out << "banned " << o.words[1] << ": its posts are refused from now on\n";
        } else if (command == "unban") {
            // Lifting a ban that does not exist is reported but is no failure: the exit code is
            // still 0.
            bool was = Unban(session, dialect, o.words[1]);
            out << (was ? "unbanned " : "was not banned: ") << o.words[1] << '\n';
        } else if (command == "reset") {
            // Empties one period at one level, the current period unless --previous is given;
            // remove, by contrast, reaches all periods.
            std::int64_t removed = EmptyBoard(session, dialect, PeriodName(*board, o.previous), board->level);
            out << "reset " << board->shown << ": removed " << removed << " rows\n";
        } else if (command == "recount") {
            RecountResult result = RecountBuckets(session, dialect, PeriodName(*board, o.previous), board->level);
            out << "recount " << board->shown << ": " << result.buckets << " buckets; ";
            if (result.wrong == 0) {
                out << "the kept counts were right\n";
            } else {
                out << result.wrong << " of the kept counts were wrong, rewritten from the rows\n";
            }
        }
    });
    return 0;
}

}  // namespace

std::string AdminUsage() {
    return "usage: tarnwick-server admin [--db URL] [--boards FILE] COMMAND\n"
           "  list BOARD [--count N] [--from K] [--previous]   the board's rows with their auths\n"
           "  show AUTH                                       every row of one player, his ban and key\n"
           "  remove AUTH [BOARD]                             delete his rows (of every period of BOARD)\n"
           "  ban AUTH [REASON]                               refuse his posts from now on (403)\n"
           "  unban AUTH\n"
           "  reset BOARD [--previous]                        empty the board's current period\n"
           "  recount BOARD [--previous]                      rebuild the rank counts from the rows\n"
           "BOARD is APP LEVELS (a form board) or rank:NAME (a JSON call board).\n";
}

// Returns 0 when the command ran, 2 for a usage error or an invalid argument, and 1 for other
// standard exceptions. The handlers go from specific to general: with std::exception first, the
// others would never be reached.
int RunAdmin(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        AdminOptions options = ParseAdminOptions(arguments);
        // Help that was asked for goes to out with code 0; an empty command gets the same text on
        // err with code 2.
        if (options.words.empty() || options.words[0] == "help") {
            (options.words.empty() ? err : out) << AdminUsage();
            return options.words.empty() ? 2 : 0;
        }
        return Run(options, out);
    } catch (const UsageError& e) {
        err << "tarnwick-server admin: " << e.what() << " (see tarnwick-server admin help)\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        err << "tarnwick-server admin: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "tarnwick-server admin: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace server
