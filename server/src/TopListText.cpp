#include "TopListText.h"

#include <functional>

#include "JsonText.h"

namespace server {
namespace {

void AppendRow(std::string& out, const RankedPlayer& player, const std::string& level) {
    out += "{\"ID\":\"";
    out += std::to_string(player.id);
    out += "\",\"Auth\":";
    AppendJsonString(out, player.auth);
    out += ",\"User_Info\":";
    AppendJsonString(out, player.record);
    out += ",\"Level\":";
    out += level;
    for (int i = 0; i < limits::KEY_COUNT; ++i) {
        if (i < 3 || player.keys[i]) {
            out += ",\"Key_Int_";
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

std::shared_ptr<const std::string> TopListText::Of(const TopRows& rows, std::int32_t level) {
    if (!rows.Share()) return std::make_shared<const std::string>("[]");
    auto& slot = slots_[std::hash<const void*>{}(rows.Share().get()) % SLOTS];
    std::shared_ptr<const Built> built = slot.load(std::memory_order_acquire);
    if (built && built->rows == rows.Share() && built->level == level) return built->text;
    auto fresh = std::make_shared<const Built>(
        Built{rows.Share(), level, std::make_shared<const std::string>(Build(rows, level))});
    slot.store(fresh, std::memory_order_release);
    return fresh->text;
}

}  // namespace server
