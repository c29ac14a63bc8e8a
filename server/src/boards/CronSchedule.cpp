/*
 * Parses cron expressions into sets of bits and finds matching minutes before or after a given
 * time. Parse expands a macro, splits the text into five fields and lets ParseField set one bit
 * for each permitted value. NextAfter and LastAtOrBefore then walk day by day from the given time,
 * ask DayMatches about the date, and try the permitted hours and minutes of a matching day. Days
 * are a fixed 86400 seconds, which holds because the times are UTC.
 */
#include "CronSchedule.h"

#include <charconv>
#include <chrono>
#include <vector>

namespace server {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are kept: "1,,2" gives an empty item that Number refuses, while Parse drops
    // those left by repeated spaces.
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<int> Number(std::string_view text) {
    // Three characters are enough for the ranges used here and keep the value far from overflow.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Sets the values one field names within [low, high]; false on anything malformed or out of range.
template <std::size_t N>
bool ParseField(std::string_view field, int low, int high, std::bitset<N>& bits, bool& any) {
    any = field == "*";
    for (std::string_view item : Split(field, ',')) {
        int step = 1;
        if (std::size_t slash = item.find('/'); slash != std::string_view::npos) {
            auto parsed = Number(item.substr(slash + 1));
            if (!parsed || *parsed < 1) return false;
            step = *parsed;
            item = item.substr(0, slash);
        }
        int from = low, to = high;
        if (item != "*") {
            std::size_t dash = item.find('-');
            auto first = Number(item.substr(0, dash));
            if (!first) return false;
            from = *first;
            to = *first;
            if (dash != std::string_view::npos) {
                auto last = Number(item.substr(dash + 1));
                if (!last) return false;
                to = *last;
            } else if (step != 1) {
                to = high;  // "5/15": from 5 on, every 15
            }
        }
        // Tested before bits are set, as bitset::set throws on an index outside the set. A range
        // cannot wrap, so hours "22-2" are refused. In the minutes, "10-30/10" sets 10, 20 and 30.
        if (from < low || to > high || from > to) return false;
        for (int v = from; v <= to; v += step) bits.set(static_cast<std::size_t>(v));
    }
    return true;
}

// Text that is no known macro passes through unchanged; a misspelt macro then fails the count of
// five fields in Parse.
std::string_view Macro(std::string_view text) {
    if (text == "@hourly") return "0 * * * *";
    if (text == "@daily" || text == "@midnight") return "0 0 * * *";
    if (text == "@weekly") return "0 0 * * 1";
    if (text == "@monthly") return "0 0 1 * *";
    if (text == "@yearly" || text == "@annually") return "0 0 1 1 *";
    return text;
}

}  // namespace

std::optional<CronSchedule> CronSchedule::Parse(std::string_view text, std::string& error) {
    std::string_view expanded = Macro(text);
    std::vector<std::string_view> fields;
    for (std::string_view part : Split(expanded, ' ')) {
        if (!part.empty()) fields.push_back(part);
    }
    if (fields.size() != 5) {
        error = "a reset schedule has five fields (minute hour day month weekday) or is @daily, @weekly, @monthly";
        return std::nullopt;
    }
    CronSchedule schedule;
    // Kept as given, before macro expansion; BoardCatalog compares schedules by this text.
    schedule.text_ = std::string(text);
    bool any = false;
    std::bitset<8> weekdays;
    bool ok = ParseField(fields[0], 0, 59, schedule.minutes_, any) &&
              ParseField(fields[1], 0, 23, schedule.hours_, any) &&
              ParseField(fields[2], 1, 31, schedule.daysOfMonth_, schedule.anyDayOfMonth_) &&
              ParseField(fields[3], 1, 12, schedule.months_, any) &&
              ParseField(fields[4], 0, 7, weekdays, schedule.anyDayOfWeek_);
    if (!ok) {
        error = "bad reset schedule \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    // Folds 7 into 0: "5-7" sets bits 5, 6 and 7 and becomes Friday, Saturday and Sunday.
    for (int d = 0; d < 7; ++d) schedule.daysOfWeek_[d] = weekdays[d] || (d == 0 && weekdays[7]);
    return schedule;
}

namespace {

constexpr std::int64_t DAY = 86400;
// The longest gap between leap days is eight years, as from 2096 to 2104, so 29 February is still
// found.
constexpr int DAYS_SEARCHED = 366 * 8;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds toward zero and would put second -1 on day 0; this gives day -1. It
    // needs a positive b.
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

}  // namespace

bool CronSchedule::DayMatches(std::int64_t day) const {
    using namespace std::chrono;
    sys_days date{days{day}};
    year_month_day ymd{date};
    int dayOfMonth = static_cast<int>(static_cast<unsigned>(ymd.day()));
    int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    int dayOfWeek = static_cast<int>(weekday{date}.c_encoding());
    if (!months_[month]) return false;
    bool byMonth = daysOfMonth_[dayOfMonth], byWeek = daysOfWeek_[dayOfWeek];
    // A * field has all its bits set, so a plain OR would let every day of the month through;
    // hence the separate cases. With both restricted, "0 0 13 * 5" matches each 13th and each
    // Friday.
    if (anyDayOfMonth_ && anyDayOfWeek_) return true;
    if (anyDayOfMonth_) return byWeek;
    if (anyDayOfWeek_) return byMonth;
    return byMonth || byWeek;
}

std::optional<std::int64_t> CronSchedule::NextAfter(std::int64_t epochSeconds) const {
    std::int64_t start = (FloorDiv(epochSeconds, 60) + 1) * 60;  // the next whole minute
    std::int64_t day = FloorDiv(start, DAY);
    for (int i = 0; i < DAYS_SEARCHED; ++i, ++day) {
        if (!DayMatches(day)) continue;
        for (int h = 0; h < 24; ++h) {
            if (!hours_[h]) continue;
            for (int m = 0; m < 60; ++m) {
                if (!minutes_[m]) continue;
                std::int64_t at = day * DAY + h * 3600 + m * 60;
                // Only the first day can hold times before start. For @daily from 3600, day 0
                // gives 0, which is too early, and day 1 gives 86400.
                if (at >= start) return at;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> CronSchedule::LastAtOrBefore(std::int64_t epochSeconds) const {
    // No minute is added, so a match in the current minute counts. NextAfter skips that same
    // minute, so in PeriodOf one period ends where the next begins.
    std::int64_t end = FloorDiv(epochSeconds, 60) * 60;
    std::int64_t day = FloorDiv(end, DAY);
    for (int i = 0; i < DAYS_SEARCHED; ++i, --day) {
        if (!DayMatches(day)) continue;
        for (int h = 23; h >= 0; --h) {
            if (!hours_[h]) continue;
            for (int m = 59; m >= 0; --m) {
                if (!minutes_[m]) continue;
                std::int64_t at = day * DAY + h * 3600 + m * 60;
                if (at <= end) return at;
            }
        }
    }
    return std::nullopt;
}

}  // namespace server
