// A reset schedule: five cron fields (minute hour day-of-month month day-of-week), read in UTC.
#pragma once
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class CronSchedule {
public:
    // "m h dom mon dow" with *, numbers, ranges a-b, lists a,b and steps */n or a-b/n; or one of
    // @hourly, @daily, @weekly (Monday 00:00), @monthly, @yearly. Day of week: 0 or 7 is Sunday.
    // Day of month and day of week both restricted: either one matching is enough, as cron does.
    static std::optional<CronSchedule> Parse(std::string_view text, std::string& error);

    // The first matching minute strictly after `epochSeconds`, in epoch seconds; nullopt when none
    // comes within the next eight years (for example "0 0 31 2 *").
    std::optional<std::int64_t> NextAfter(std::int64_t epochSeconds) const;

    // The last matching minute at or before `epochSeconds`; nullopt when none within eight years.
    std::optional<std::int64_t> LastAtOrBefore(std::int64_t epochSeconds) const;

    const std::string& Text() const { return text_; }

private:
    bool DayMatches(std::int64_t day) const;

    std::string text_;
    std::bitset<60> minutes_;
    std::bitset<24> hours_;
    std::bitset<32> daysOfMonth_;  // 1..31
    std::bitset<13> months_;       // 1..12
    std::bitset<7> daysOfWeek_;    // 0 = Sunday
    bool anyDayOfMonth_ = true;
    bool anyDayOfWeek_ = true;
};

}  // namespace server
