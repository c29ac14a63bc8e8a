#pragma once
#include <functional>
#include <string>

// The rewards and prices both goods screens deal in.
namespace game::goods {

// Coins held; 0 outside the game scene.
int Coins();
// Pays `price` if the coins reach it; false (and nothing taken) otherwise.
bool Pay(int price);
// The coins of a watched video: the celebration, then the coins.
void GainCoins(int coins);
// A rewarded video; `onSuccess` runs only when it was watched to its reward.
void ShowRewardVideo(std::function<void()> onSuccess, const std::string& placement);
void PlayClick();

}  // namespace game::goods
