#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/automation/RunRecord.h"

namespace engine {

// The records a player's folder keeps: the best run's and the last few.
struct RunRecordFiles {
    static constexpr std::size_t kLastKept = 5;
    static constexpr std::string_view kBest = "best.json";

    static std::filesystem::path Last(const std::filesystem::path& folder, std::size_t n);
    // Writes the record as the newest of the last few (the oldest goes) and,
    // when its score is above the kept best's (or the kept best cannot be
    // read), as the best. Each file is replaced whole or not at all.
    static bool Keep(const std::filesystem::path& folder, const RunRecord& record);
};

}  // namespace engine
