#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct LocalDateTime;
}

namespace game {

// A wall-clock date and time as the save writes it: "yyyy-MM-dd HH:mm:ss".
// Differences are taken on the wall clock, as the player sees it (no zone).
struct SaveDate {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    static SaveDate From(const engine::LocalDateTime& local);
    // The same day at 00:00:00.
    SaveDate Midnight() const { return SaveDate{year, month, day, 0, 0, 0}; }

    std::string ToString() const;
    // Only the exact format above with a real calendar date; nothing otherwise.
    static std::optional<SaveDate> Parse(std::string_view text);

    // Seconds since 1970-01-01 00:00:00 on the same wall clock.
    long long ToSeconds() const;

    bool operator==(const SaveDate&) const = default;
};

}  // namespace game
