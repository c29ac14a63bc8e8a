#pragma once
#include <optional>
#include <string>

// How each unlock goal of an outfit reads and how far the player has got.
namespace game::outfits {

// The player's count toward a goal of unlock mode `mode`; nothing for the
// modes that have none (bought, lucky draw, unknown).
std::optional<int> GoalCounter(int mode);
// How far the player is toward a goal of `value` (1 = reached); nothing for a
// mode without a counter or a goal of no amount. A tile and the start-up
// reading of the save both unlock an outfit by it.
std::optional<float> GoalProgress(int mode, int value);
// The condition shown for a goal: mode, amount `value`, progress text `p`
// ("37/100"); `chinese` picks the Chinese wording. Empty for modes without a goal.
std::string ConditionText(int mode, int value, const std::string& p, bool chinese);
// "c/v": the count and the amount, both whole.
std::string ProgressText(int counter, int value);

}  // namespace game::outfits
