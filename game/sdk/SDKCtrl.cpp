/*
 * Turns button calls that arrive by name into rewarded-video requests on one ad facade. Start
 * makes and initialises the facade, and each request then goes through Reward with a placement
 * name and the action that grants the prize. The actions look up their target when they run, not
 * when the video is asked for, so a target that has gone by then simply gets no call.
 */
#include "game/sdk/SDKCtrl.h"

#include "engine/Engine.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "game/sdk/ADCallbackCtrl.h"
#include "game/sdk/AdmobAudience.h"

namespace game {

void SDKCtrl::Awake() {
    ClaimInstance(_instance, this);
    // Pop-up buttons reach the rewarded videos by name.
    Expose("HelmetBtnEncourage", [this] { HelmetBtnEncourage(); });
    Expose("DownBoxGunEncourage", [this] { DownBoxGunEncourage(); });
    Expose("CoinBtnEncourage", [this] { CoinBtnEncourage(); });
    Expose("TreasureBoxEncourage", [this] { TreasureBoxEncourage(); });
}

// On the resident object, so this runs once per process: one facade, one network.
void SDKCtrl::Start() {
    // A facade assigned beforehand is kept, and InitAudience is not called on it here.
    if (audienceWork) return;
    AdmobAudience& facade = AudienceWork::Create<AdmobAudience>(engine());
    // Stored before InitAudience, so code reached from there already finds the facade.
    audienceWork = &facade;
    facade.InitAudience();
}

// With no facade the request ends here: the action is dropped without running and the player is
// told nothing.
void SDKCtrl::Reward(std::function<void()> action, const std::string& placement) {
    if (AudienceWork* ads = audienceWork.Get()) ads->ShowReward(std::move(action), placement);
}

void SDKCtrl::HelmetBtnEncourage() {
    Reward(
        [] {
            if (HelmetCtrl* helmets = HelmetCtrl::_instance.Get()) helmets->SuccessFreeHelmet();
        },
        "get helmet");
}

void SDKCtrl::DownBoxGunEncourage() {
    Reward(
        [] {
            if (ADCallbackCtrl* rewards = ADCallbackCtrl::_instance.Get()) rewards->SuccessDownBoxGun();
        },
        "diao_luo_bao_xiang");
}

void SDKCtrl::CoinBtnEncourage() {
    Reward(
        [] {
            if (ADCallbackCtrl* rewards = ADCallbackCtrl::_instance.Get()) rewards->SuccessCoinEncourage();
        },
        "get coin");
}

void SDKCtrl::TreasureBoxEncourage() {
    Reward(
        [] {
            if (TreasureBoxCtrl* box = TreasureBoxCtrl::_instance.Get()) box->SuccessTreasureBox();
        },
        "shi_pin_bao_xiang");
}

}  // namespace game
