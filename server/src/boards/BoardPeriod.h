// Which rows a board with a reset schedule reads and writes now. Each period keeps its rows under
// a name of its own, so a reset touches no row: the new period simply starts with none, and the
// one before stays readable as it was.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "CronSchedule.h"

namespace server {

struct BoardPeriod {
    std::string storeBoard;              // the name the store keeps the period's rows under
    std::optional<std::int64_t> endsMs;  // when the period ends (epoch ms); none for a board that never resets
};

// The current period of the board kept under `storeName` (the period ends at the first reset after
// now), or the one before it (ended at the last reset at or before now). Without a schedule the
// board is one period without end. Nullopt: the schedule gives no such reset.
std::optional<BoardPeriod> PeriodOf(const CronSchedule* schedule, const std::string& storeName, std::int64_t nowMs,
                                    bool previous);

}  // namespace server
