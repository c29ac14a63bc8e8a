/*
 * Converts save dates between fields, fixed-width text and a count of seconds. Parse checks the
 * layout, then the digits, then the calendar, each step relying on the one before. ToSeconds turns
 * the date into whole days first and adds the time of day, so two results can be subtracted.
 */
#include "game/data/SaveDate.h"

#include <cstdio>

#include "engine/resources/Platform.h"

namespace game {
namespace {

bool IsLeap(int y) {
    // 2000 is a leap year, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table; Parse checks the month before calling.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reads exactly `count` decimal digits.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // No bounds check here: Parse has already made sure of 19 characters.
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

SaveDate SaveDate::From(const engine::LocalDateTime& local) {
    return SaveDate{local.year, local.month, local.day, local.hour, local.minute, local.second};
}

std::string SaveDate::ToString() const {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

std::optional<SaveDate> SaveDate::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    SaveDate d;
    if (!Digits(text, 0, 4, d.year) || !Digits(text, 5, 2, d.month) || !Digits(text, 8, 2, d.day) ||
        !Digits(text, 11, 2, d.hour) || !Digits(text, 14, 2, d.minute) || !Digits(text, 17, 2, d.second)) {
        return std::nullopt;
    }
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) {
        return std::nullopt;
    }
    // Digits accepts no sign, so only the upper limits need a test.
    if (d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
    return d;
}

long long SaveDate::ToSeconds() const {
    const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400LL + hour * 3600LL + minute * 60LL + second;
}

}  // namespace game
