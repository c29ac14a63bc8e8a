/*
 * Writes ranked players as a JSON array, with one row writer serving both plain and placed lists.
 * Whole top lists are looked up first among the few texts the thread has kept; placed lists are
 * built on each call.
 */
#include "TopListText.h"

#include <array>

#include "JsonText.h"

namespace server {
namespace {

// Places start at 1, so the default rank of 0 leaves the Rank member out.
void AppendRow(std::string& out, const RankedPlayer& player, const std::string& level, std::int64_t rank = 0) {
    out += '{';
    if (rank > 0) out += "\"Rank\":" + std::to_string(rank) + ',';
    out += "\"ID\":\"";
    out += std::to_string(player.id);
    out += "\",\"Auth\":";
    AppendJsonString(out, player.auth);
    out += ",\"User_Info\":";
    AppendJsonString(out, player.record);
    out += ",\"Level\":";
    out += level;
    for (int i = 0; i < limits::KEY_COUNT; ++i) {
        // The first three keys are written even when absent, as 0; later ones appear only when the
        // player has them.
        if (i < 3 || player.keys[i]) {
            out += ",\"Key_Int_";
            // One character holds the key's number, so KEY_COUNT must not pass 9.
            out += static_cast<char>('1' + i);
            out += "\":";
            out += std::to_string(player.keys[i].value_or(0));
        }
    }
    out += '}';
}

std::string Build(const TopRows& rows, std::int32_t level) {
    std::string levelText = std::to_string(level);
    std::string text = "[";
    for (const RankedPlayer& player : rows) {
        if (text.size() > 1) text += ',';
        AppendRow(text, player, levelText);
    }
    text += ']';
    return text;
}

}  // namespace

const std::string& TopListText(const TopRows& rows, std::int32_t level) {
    struct Built {
        TopRows::Shared rows;  // held, so its address cannot be taken by another list meanwhile
        std::int32_t level = 1;
        std::string text;
    };
    static constexpr std::size_t KEPT = 4;
    thread_local std::array<Built, KEPT> kept;
    thread_local std::size_t next = 0;
    for (const Built& built : kept) {
        // An unused slot has no rows and never matches, whatever its default level.
        if (built.rows && built.rows == rows.Share() && built.level == level) return built.text;
    }
    // Slots are reused in turn: the fifth text built replaces the first.
    Built& slot = kept[next++ % KEPT];
    slot = Built{rows.Share(), level, Build(rows, level)};
    return slot.text;
}

std::string PlacedListText(const std::vector<PlacedPlayer>& rows, std::int32_t level) {
    std::string levelText = std::to_string(level);
    std::string text = "[";
    for (const PlacedPlayer& row : rows) {
        if (text.size() > 1) text += ',';
        AppendRow(text, row.player, levelText, row.rank);
    }
    text += ']';
    return text;
}

}  // namespace server
