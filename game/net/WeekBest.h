#pragma once
#include <chrono>

namespace engine {
class KeyValueStore;
}

namespace game {

// The player's best score of the week the weekly board ranks (from Monday 00:00 UTC, when the
// server empties it), kept in the save so that a week's best made offline is still posted.
class WeekBest {
public:
    // Days since 1970-01-01 of the Monday 00:00 UTC that starts the week holding `when`.
    static int WeekStartDay(std::chrono::system_clock::time_point when);

    // Keeps `score` when it beats this week's best; a new week starts from it.
    static void Note(engine::KeyValueStore& store, std::chrono::system_clock::time_point now, int score);
    // This week's best, 0 before a run of this week has scored.
    static int Current(const engine::KeyValueStore& store, std::chrono::system_clock::time_point now);
};

}  // namespace game
