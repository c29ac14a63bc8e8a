#include "BoardPeriod.h"

namespace server {

std::optional<BoardPeriod> PeriodOf(const CronSchedule* schedule, const std::string& storeName, std::int64_t nowMs,
                                    bool previous) {
    if (!schedule) {
        if (previous) return std::nullopt;
        return BoardPeriod{storeName, std::nullopt};
    }
    std::int64_t nowSeconds = nowMs >= 0 ? nowMs / 1000 : (nowMs - 999) / 1000;
    auto end = previous ? schedule->LastAtOrBefore(nowSeconds) : schedule->NextAfter(nowSeconds);
    if (!end) return std::nullopt;
    // '@' is in no appName or rankName, so no period can meet a board of another name.
    return BoardPeriod{storeName + "@" + std::to_string(*end), *end * 1000};
}

}  // namespace server
