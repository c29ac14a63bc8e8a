// The List array of a get's answer, built once per top list: a list kept in memory answers many
// gets, and from one answer to the next only the caller's own Ranking differs.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "store/Store.h"

namespace server {

class TopListText {
public:
    // The rows as JSON text, `[{"ID":...},...]`; thread-safe.
    std::shared_ptr<const std::string> Of(const TopRows& rows, std::int32_t level);

private:
    struct Built {
        TopRows::Shared rows;  // held, so its address cannot be taken by another list meanwhile
        std::int32_t level = 1;
        std::shared_ptr<const std::string> text;
    };

    static constexpr std::size_t SLOTS = 16;
    std::array<std::atomic<std::shared_ptr<const Built>>, SLOTS> slots_;
};

}  // namespace server
