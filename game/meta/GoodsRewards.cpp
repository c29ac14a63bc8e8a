/*
 * Links the goods screens to the coin balance, reward videos and click sound through the scene's
 * shared instances; a step whose instance is absent is skipped.
 */
#include "game/meta/GoodsRewards.h"

#include "game/run/GameController.h"
#include "game/sdk/AudienceWork.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/GainCoinEffectView.h"
#include "game/ui/UIController.h"

namespace game::goods {

int Coins() {
    GameController* gc = GameController::_instance.Get();
    return gc ? gc->CoinNum() : 0;
}

bool Pay(int price) {
    GameController* gc = GameController::_instance.Get();
    // Holding exactly the price is enough; without a controller nothing can be bought.
    if (!gc || gc->CoinNum() < price) return false;
    gc->AddCoin(-price);
    return true;
}

void GainCoins(int coins) {
    if (UIController* ui = UIController::_instance.Get()) {
        if (engine::GameObject* view = ui->CreateGainCoinEffectView()) {
            if (auto* celebration = view->GetComponent<GainCoinEffectView>()) celebration->StartAnima(coins);
        }
    }
    // The coins do not depend on the celebration: they are added even if its view could not be
    // made.
    if (GameController* gc = GameController::_instance.Get()) gc->AddCoin(coins);
}

// Without an ad service `onSuccess` is dropped uncalled, so no reward is given.
void ShowRewardVideo(std::function<void()> onSuccess, const std::string& placement) {
    SDKCtrl* sdk = SDKCtrl::_instance.Get();
    if (AudienceWork* ads = sdk ? sdk->audienceWork.Get() : nullptr) ads->ShowReward(std::move(onSuccess), placement);
}

void PlayClick() {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayClickBtnAudio();
}

}  // namespace game::goods
