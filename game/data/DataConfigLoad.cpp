/*
 * Turns the seven resource texts into the tables of DataConfig and reports what it could not
 * accept. One loadData overload fetches the texts and hands them to the other, which compares them
 * with the texts of the previous read. Equal texts bring back a stored copy of the tables;
 * different ones pass through ReadOrMissing to one reader per table. Six readers share ReadTable,
 * and the goal rows have a loop of their own. CheckTables runs once the tables are filled, and
 * then the whole result is stored for the next call.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/DataConfig.h"
#include "game/data/DataConfigFields.h"

namespace game {

namespace {

// The position of a name is the column index that the reader passes to Int or Text, so names,
// ranges and reader calls have to change together. The array's size is also the number of fields a
// line needs to become a row; extra fields are ignored.
constexpr std::array<std::string_view, 9> STAGE_COLUMNS{"level",
                                                        "maxExp",
                                                        "bossHp",
                                                        "bossID",
                                                        "gapMin",
                                                        "gapMax",
                                                        "maxSNum",
                                                        "bossTreasureBoxRate",
                                                        "enemyTreasureBoxRate"};
constexpr std::array<std::string_view, 4> BOSS_COLUMNS{"bossID", "name", "gunNum", "colorNum"};
constexpr std::array<std::string_view, 14> GUN_COLUMNS{"id",
                                                       "name",
                                                       "angleOfRotationNum",
                                                       "speedOfUpRotationNum",
                                                       "speedOfDownRotationNum",
                                                       "shootBuLLetsNum",
                                                       "oneBulletDamageValue",
                                                       "lengthOfGunLine",
                                                       "shotOrContinu",
                                                       "bulletSpeed",
                                                       "bulletSpanTimeM",
                                                       "bulletAngle",
                                                       "trailingLength",
                                                       "soundEffectsNum"};
constexpr std::array<std::string_view, 4> SKIN_UNLOCK_COLUMNS{"id", "name", "unlockValue", "unlockModeNum"};
constexpr std::array<std::string_view, 3> GUN_UNLOCK_COLUMNS{"id", "unlockValue", "unlockModeNum"};
constexpr std::array<std::string_view, 2> ACHIEVEMENT_COLUMNS{"name", "value"};

// What each numeric column may hold. Wide where the game copes with anything
// sensible, tight where a value feeds a loop, a multiplication or a table index.
constexpr int ANY_COUNT = 1'000'000'000;
constexpr int GAP_MAX = 100;  // gaps and flights are laid out as 40 * steps
constexpr int STEPS_MAX = 100;
constexpr int BULLETS_MAX = 100;  // one tap builds this many bullets in one frame
// Starting at 0 lets an empty id field pass without an error.
constexpr IntRange ANY_ID{0, ANY_COUNT};
constexpr IntRange PERCENT{0, 100};
// An empty mode field reads 0, which is reported and held at 1, the value of Buy.
constexpr IntRange UNLOCK_MODE{DataConfig::UNLOCK_NUM_MIN, DataConfig::UNLOCK_NUM_MAX};
// An empty field reads 0; the table check names a level without experience or boss.
constexpr std::array<IntRange, 9> STAGE_RANGES{{ANY_ID,
                                                {0, ANY_COUNT},
                                                {0, ANY_COUNT},
                                                {0, ANY_COUNT},
                                                {0, GAP_MAX},
                                                {0, GAP_MAX},
                                                {2, STEPS_MAX},
                                                PERCENT,
                                                PERCENT}};
// The {0, 0} entry belongs to the name column, which is read with Text and so is not
// range-checked. It is there to keep the later ranges at their column's index.
constexpr std::array<IntRange, 4> BOSS_RANGES{{ANY_ID, {0, 0}, {1, ANY_COUNT}, {1, DataConfig::BOSS_COLOR_NUM}}};
// Columns that start at 1 turn an empty field into an error and the value 1, so a gun does not end
// up with, say, zero bullets per shot or zero damage.
constexpr std::array<IntRange, 14> GUN_RANGES{{ANY_ID,
                                               {0, 0},
                                               {1, 90},
                                               {1, 100'000},
                                               {1, 100'000},
                                               {1, BULLETS_MAX},
                                               {1, ANY_COUNT},
                                               {0, 10'000},
                                               {0, 1},
                                               {1, std::numeric_limits<int>::max()},  // capped after reading
                                               {0, 10'000},
                                               {0, 360},
                                               {0, 10'000},
                                               {1, 1'000}}};
constexpr std::array<IntRange, 4> SKIN_UNLOCK_RANGES{{ANY_ID, {0, 0}, {0, ANY_COUNT}, UNLOCK_MODE}};
constexpr std::array<IntRange, 3> GUN_UNLOCK_RANGES{{ANY_ID, {0, ANY_COUNT}, UNLOCK_MODE}};
constexpr std::array<IntRange, 2> ACHIEVEMENT_RANGES{{{0, 0}, {0, ANY_COUNT}}};
// A goal line may have more fields than the seven ranged here; an eighth field is taken at
// whatever 32-bit value it holds.
constexpr std::array<IntRange, 7> HIT_AND_KILL_RANGES{
    {ANY_ID, {0, ANY_COUNT}, {0, ANY_COUNT}, {0, ANY_COUNT}, {0, ANY_COUNT}, {0, ANY_COUNT}, {0, ANY_COUNT}}};

// Tables are a few kilobytes; one far larger is not a table.
constexpr std::size_t TABLE_BYTES_MAX = std::size_t{1} << 20;

// A line with fewer fields than this ends its table (a blank last line among them).
constexpr std::size_t STAGE_STOP = 8;
constexpr std::size_t BOSS_STOP = 3;
// Between this count and the number of columns a line is skipped instead of ending the table: a
// gun line of 6 to 13 fields is an error and reading goes on, one of 5 fields stops it.
constexpr std::size_t GUN_STOP = 6;
constexpr std::size_t SKIN_UNLOCK_STOP = 3;
// Equal to the number of columns, so here, as in the achievement table, a line that is too short
// ends the table and the skipping case does not arise.
constexpr std::size_t GUN_UNLOCK_STOP = 3;
constexpr std::size_t ACHIEVEMENT_STOP = 2;

// Walks the data lines of a table (line 0 is the header) up to the first line
// with fewer than stopCount fields. A line that has too few columns, or a bad
// number, is reported and skipped so one slip cannot shift or corrupt the rest
// of the row's fields. fill(reader, lineNumber) returns the record.
// A line holding a NUL byte (a file that is not text) is reported and skipped.
bool HoldsNul(std::string_view resource, std::string_view line, int lineNumber, std::vector<DataLoadError>& errors) {
    // The view carries its own length, so a NUL in the middle of the line is found and does not
    // cut the search short.
    if (line.find('\0') == std::string_view::npos) return false;
    errors.push_back({std::string(resource), lineNumber, "holds a NUL byte; the line is skipped"});
    return true;
}

// Results leave through fill, which stores the row itself, and through errors. A skipped line
// leaves no placeholder, so the next good row takes its position in the table.
template <typename Fill>
void ReadTable(std::string_view resource, std::string_view text, std::size_t stopCount,
               std::span<const std::string_view> columns, std::span<const IntRange> ranges,
               std::vector<DataLoadError>& errors, Fill fill) {
    const std::vector<std::string_view> lines = SplitLines(text);
    // An empty text still splits into one empty line, which counts as the header, so the table is
    // empty and no error is added.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        // Tested before the field count, so that a damaged line with few commas is skipped and
        // does not end the table.
        if (HoldsNul(resource, lines[i], lineNumber, errors)) continue;
        const std::vector<std::string_view> fields = SplitFields(lines[i]);
        if (fields.size() < stopCount) {
            // The blank line a final line feed leaves ends a table quietly; anything else
            // (a file cut off in the middle of a line) is worth a word.
            if (lines[i].find_first_not_of(" \t\r") != std::string_view::npos) {
                // This goes to the log and not into errors, so loadData can still return true
                // after it. It is also not repeated when the same texts are served from the stored
                // copy.
                engine::Log::Warning(std::string(resource) + " line " + std::to_string(lineNumber) + ": has " +
                                     std::to_string(fields.size()) + " fields, which ends the table here; " +
                                     std::to_string(i - 1) + " rows are read");
            }
            return;
        }
        if (fields.size() < columns.size()) {
            errors.push_back({std::string(resource), lineNumber,
                              "has " + std::to_string(fields.size()) + " fields, needs " +
                                  std::to_string(columns.size()) + " (the last one is " + std::string(columns.back()) +
                                  ")"});
            continue;
        }
        // A new reader for each line starts with its flag set, so a bad number costs one row and
        // not those after it.
        FieldReader reader(resource, lineNumber, fields, columns, errors, ranges);
        fill(reader, lineNumber);
    }
}

// Each field is read before Ok is tested, so one line can report several bad columns at once. The
// other readers built on ReadTable follow the same pattern.
std::vector<StageData> ReadStages(std::string_view text, std::vector<DataLoadError>& errors) {
    std::vector<StageData> rows;
    ReadTable(DataConfig::STAGE_RESOURCE, text, STAGE_STOP, STAGE_COLUMNS, STAGE_RANGES, errors,
              [&](FieldReader& r, int) {
                  StageData s;
                  s.level = r.Int(0);
                  s.maxExp = r.Int(1);
                  s.bossHp = r.Int(2);
                  s.bossID = r.Int(3);
                  s.gapMin = r.Int(4);
                  s.gapMax = r.Int(5);
                  s.maxSNum = r.Int(6);
                  s.bossTreasureBoxRate = r.Int(7);
                  s.enemyTreasureBoxRate = r.Int(8);
                  // A row with a clamped number is still stored; one with a field that is not a
                  // number is dropped.
                  if (r.Ok()) rows.push_back(s);
              });
    return rows;
}

std::vector<BossData> ReadBosses(std::string_view text, std::vector<DataLoadError>& errors) {
    std::vector<BossData> rows;
    ReadTable(DataConfig::BOSS_RESOURCE, text, BOSS_STOP, BOSS_COLUMNS, BOSS_RANGES, errors, [&](FieldReader& r, int) {
        BossData b;
        b.bossID = r.Int(0);
        // The name is not the last column, so the carriage return of a CRLF file does not end up
        // in it. It is otherwise kept exactly as written, spaces included.
        b.name = r.Text(1);
        b.gunNum = r.Int(2);
        b.colorNum = r.Int(3);
        if (r.Ok()) rows.push_back(std::move(b));
    });
    return rows;
}

std::vector<GunData> ReadGuns(std::string_view text, std::vector<DataLoadError>& errors) {
    std::vector<GunData> rows;
    ReadTable(DataConfig::GUN_RESOURCE, text, GUN_STOP, GUN_COLUMNS, GUN_RANGES, errors, [&](FieldReader& r, int) {
        GunData g;
        g.id = r.Int(0);
        g.name = r.Text(1);
        g.angleOfRotationNum = r.Int(2);
        g.speedOfUpRotationNum = r.Int(3);
        g.speedOfDownRotationNum = r.Int(4);
        g.shootBuLLetsNum = r.Int(5);
        g.oneBulletDamageValue = r.Int(6);
        g.lengthOfGunLine = r.Int(7);
        g.shotOrContinu = r.Int(8);
        // The column's range has no lower cap than the int limit, so a speed of 5000 becomes 2000
        // without an error, while 0 is reported by the range check and becomes 1.
        g.bulletSpeed = std::min(r.Int(9), DataConfig::BULLET_SPEED_MAX);
        g.bulletSpanTimeM = r.Int(10);
        g.bulletAngle = r.Int(11);
        g.trailingLength = r.Int(12);
        g.soundEffectsNum = r.Int(13);
        if (r.Ok()) rows.push_back(std::move(g));
    });
    return rows;
}

std::vector<SkinUnlockData> ReadSkinUnlocks(std::string_view text, std::vector<DataLoadError>& errors) {
    std::vector<SkinUnlockData> rows;
    ReadTable(DataConfig::SKIN_UNLOCK_RESOURCE, text, SKIN_UNLOCK_STOP, SKIN_UNLOCK_COLUMNS, SKIN_UNLOCK_RANGES, errors,
              [&](FieldReader& r, int) {
                  SkinUnlockData s;
                  s.id = r.Int(0);
                  s.name = r.Text(1);
                  s.unlockValue = r.Int(2);
                  s.unlockModeNum = r.Int(3);
                  if (r.Ok()) rows.push_back(std::move(s));
              });
    return rows;
}

std::vector<GunUnlockData> ReadGunUnlocks(std::string_view text, std::vector<DataLoadError>& errors) {
    std::vector<GunUnlockData> rows;
    ReadTable(DataConfig::GUN_UNLOCK_RESOURCE, text, GUN_UNLOCK_STOP, GUN_UNLOCK_COLUMNS, GUN_UNLOCK_RANGES, errors,
              [&](FieldReader& r, int) {
                  GunUnlockData g;
                  g.id = r.Int(0);
                  g.unlockValue = r.Int(1);
                  g.unlockModeNum = r.Int(2);
                  if (r.Ok()) rows.push_back(g);
              });
    return rows;
}

RankMap ReadAchievements(std::string_view text, std::vector<DataLoadError>& errors) {
    RankMap ranks;
    // Maps each accepted name to the line it came from, for the message about a repeat.
    std::unordered_map<std::string, int> firstLine;
    ReadTable(DataConfig::ACHIEVEMENT_RESOURCE, text, ACHIEVEMENT_STOP, ACHIEVEMENT_COLUMNS, ACHIEVEMENT_RANGES, errors,
              [&](FieldReader& r, int lineNumber) {
                  std::string name = r.Text(0);
                  const int value = r.Int(1);
                  // Leaving before the name is registered means a line with a bad value does not
                  // claim it: a later good line with the same name is accepted.
                  if (!r.Ok()) return;
                  // Ranks are used by position: a repeat would shift every rank after it.
                  if (const auto seen = firstLine.find(name); seen != firstLine.end()) {
                      errors.push_back(
                          {std::string(DataConfig::ACHIEVEMENT_RESOURCE), lineNumber,
                           "rank name " + QuoteField(name) + " is already on line " + std::to_string(seen->second)});
                      return;
                  }
                  // The map takes its copy of the name first, because the next line moves the
                  // string away.
                  firstLine.emplace(name, lineNumber);
                  ranks.Add(std::move(name), value);
              });
    return ranks;
}

// No stop test here: every line after the header is a goal row, a blank one included.
std::vector<std::vector<std::int32_t>> ReadHitAndKill(std::string_view text, std::vector<DataLoadError>& errors) {
    std::vector<std::vector<std::int32_t>> rows;
    const std::string resource(DataConfig::HIT_AND_KILL_RESOURCE);
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        // The limit counts stored rows, not lines, so lines skipped for a NUL byte or a bad number
        // do not use up any of the 17 places.
        if (rows.size() == static_cast<std::size_t>(DataConfig::HIT_AND_KILL_MAX)) {
            // The saved claim flags hold no more entries than this.
            errors.push_back({resource, lineNumber,
                              "more than " + std::to_string(DataConfig::HIT_AND_KILL_MAX) +
                                  " goal rows; this line and the ones after it are ignored"});
            // Stopping here gives one error for the rest of the text instead of one per line.
            break;
        }
        if (HoldsNul(resource, lines[i], lineNumber, errors)) continue;
        const std::vector<std::string_view> fields = SplitFields(lines[i]);
        // No column names are passed, so messages identify a field by its number alone.
        FieldReader reader(resource, lineNumber, fields, {}, errors, HIT_AND_KILL_RANGES);
        std::vector<std::int32_t> row;
        row.reserve(fields.size());
        // A row is as long as its line: "1,50,100" gives three values, and HitAndKillAt answers 0
        // for the columns it lacks. A blank line gives a row with the single value 0.
        for (std::size_t c = 0; c < fields.size(); ++c) row.push_back(reader.Int(c));
        if (reader.Ok()) rows.push_back(std::move(row));
    }
    return rows;
}

// Stands between loadData and the readers, so they can assume a text that exists and has a bounded
// size. Both refusals return an empty table and add an error, so the other tables are still read.
template <typename Table, typename Reader>
Table ReadOrMissing(std::string_view resource, const std::optional<std::string>& text,
                    std::vector<DataLoadError>& errors, Reader read) {
    if (!text) {
        errors.push_back({std::string(resource), 0, "resource not found"});
        return Table{};
    }
    // Tested before the text is split, so an oversized one costs no list of lines. A text of
    // exactly 1048576 bytes is still read.
    if (text->size() > TABLE_BYTES_MAX) {
        errors.push_back({std::string(resource), 0,
                          "is " + std::to_string(text->size()) + " bytes, more than a table may hold (" +
                              std::to_string(TABLE_BYTES_MAX) + "); not read"});
        return Table{};
    }
    return read(*text, errors);
}

}  // namespace

// The texts are fetched at each call, since the other overload needs them to tell whether anything
// changed.
bool DataConfig::loadData(const engine::Resources& resources) {
    Texts texts;
    texts.stage = resources.LoadText(STAGE_RESOURCE);
    texts.boss = resources.LoadText(BOSS_RESOURCE);
    texts.gun = resources.LoadText(GUN_RESOURCE);
    texts.skinUnlock = resources.LoadText(SKIN_UNLOCK_RESOURCE);
    texts.gunUnlock = resources.LoadText(GUN_UNLOCK_RESOURCE);
    texts.achievement = resources.LoadText(ACHIEVEMENT_RESOURCE);
    texts.hitAndKill = resources.LoadText(HIT_AND_KILL_RESOURCE);
    return loadData(texts);
}

bool DataConfig::loadData(const Texts& texts) {
    // The comparison covers all seven texts together, absent ones included, so a change in one of
    // them has every table read again.
    if (lastRead_ && lastRead_->texts == texts) {
        // Assigns just the DataTables part of this object. It is a copy, so changes made to the
        // public tables since the last load are overwritten while the stored rows stay intact for
        // later calls.
        static_cast<DataTables&>(*this) = lastRead_->tables;
    } else {
        // Releases the old stored copy before a new one is built. Should an exception end the read
        // halfway, nothing is stored and the next call reads from scratch.
        lastRead_.reset();
        Read read;
        read.texts = texts;
        // Refers into read, so it must not be used after read is moved from below. The readers
        // append to it in turn, which puts the messages in the order of the resources.
        std::vector<DataLoadError>& errors = read.errors;
        stageData = ReadOrMissing<std::vector<StageData>>(STAGE_RESOURCE, texts.stage, errors, ReadStages);
        bossData = ReadOrMissing<std::vector<BossData>>(BOSS_RESOURCE, texts.boss, errors, ReadBosses);
        gunData = ReadOrMissing<std::vector<GunData>>(GUN_RESOURCE, texts.gun, errors, ReadGuns);
        skinUnlockData =
            ReadOrMissing<std::vector<SkinUnlockData>>(SKIN_UNLOCK_RESOURCE, texts.skinUnlock, errors, ReadSkinUnlocks);
        gunUnlockData =
            ReadOrMissing<std::vector<GunUnlockData>>(GUN_UNLOCK_RESOURCE, texts.gunUnlock, errors, ReadGunUnlocks);
        achievementData = ReadOrMissing<RankMap>(ACHIEVEMENT_RESOURCE, texts.achievement, errors, ReadAchievements);
        hitAndKillData = ReadOrMissing<std::vector<std::vector<std::int32_t>>>(HIT_AND_KILL_RESOURCE, texts.hitAndKill,
                                                                               errors, ReadHitAndKill);
        // Has to follow the seven assignments, because it takes no argument and compares this
        // object's own tables with each other.
        read.problems = CheckTables();
        // Copies the table part alone, leaving out loadErrors and lastRead_ itself.
        read.tables = static_cast<const DataTables&>(*this);
        // From here on lastRead_ holds a value on both paths, which the loops below rely on.
        lastRead_ = std::move(read);
    }

    // Said again at every read, as a fresh read of the same rows would say it.
    for (const DataLoadError& e : lastRead_->errors) engine::Log::Error(e.Message());
    // Mismatches between tables do not stop play, but they are worth seeing.
    for (const std::string& problem : lastRead_->problems) engine::Log::Warning("DataConfig: " + problem);

    loadErrors = lastRead_->errors;
    // A clamped number makes this false although its row is in use, whereas mismatches found by
    // CheckTables are warnings and do not affect it.
    return loadErrors.empty();
}

}  // namespace game
