// The List array of a get's answer, built once per top list: a list kept in memory answers many
// gets, and from one answer to the next only the caller's own Ranking differs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "store/Store.h"

namespace server {

// The rows as JSON text, `[{"ID":...},...]`. Each thread keeps the texts of the last few lists
// it answered: a text shared between threads cost more in cache-line traffic than building it.
// The reference holds until the thread's next call.
const std::string& TopListText(const TopRows& rows, std::int32_t level);

// Rows with their places, `[{"Rank":4,"ID":...},...]`: the neighbours and owners of a get.
std::string PlacedListText(const std::vector<PlacedPlayer>& rows, std::int32_t level);

}  // namespace server
