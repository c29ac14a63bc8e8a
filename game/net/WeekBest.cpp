/*
 * Keeps the week's best score in the save beside the day its week began, so nothing has to be
 * reset when a week ends. Note overwrites a score stored under another week, and Current reads
 * such a score as 0.
 */
#include "game/net/WeekBest.h"

#include "engine/storage/KeyValueStore.h"
#include "game/data/SaveKeys.h"

namespace game {

int WeekBest::WeekStartDay(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto days = floor<std::chrono::days>(when).time_since_epoch().count();
    // 1970-01-01 was a Thursday: three days after a Monday.
    const auto sinceMonday = ((days + 3) % 7 + 7) % 7;
    // Day 10, a Sunday, is 6 days past its Monday, so its week starts on day 4.
    return static_cast<int>(days - sinceMonday);
}

void WeekBest::Note(engine::KeyValueStore& store, std::chrono::system_clock::time_point now, int score) {
    const int week = WeekStartDay(now);
    if (store.GetInt(SaveKeys::WEEK_BEST_START_DAY, 0) != week) {
        store.SetInt(SaveKeys::WEEK_BEST_START_DAY, week);
        store.SetInt(SaveKeys::WEEK_BEST_SCORE, score);
        return;
    }
    if (score > store.GetInt(SaveKeys::WEEK_BEST_SCORE, 0)) store.SetInt(SaveKeys::WEEK_BEST_SCORE, score);
}

int WeekBest::Current(const engine::KeyValueStore& store, std::chrono::system_clock::time_point now) {
    if (store.GetInt(SaveKeys::WEEK_BEST_START_DAY, 0) != WeekStartDay(now)) return 0;
    return store.GetInt(SaveKeys::WEEK_BEST_SCORE, 0);
}

}  // namespace game
