// The game's class-wide state that outlives an engine (the grains on the
// stairs, the once-per-launch interstitials), as a fresh launch has it. Every
// game test starts from it (ProcessStateReset.cpp resets it before each one);
// a test that plays several launches in one process calls it between them.
#pragma once
#include "game/run/GameController.h"
#include "game/sdk/SDKCtrl.h"

namespace tarnwick::test {

inline void ResetProcessState() {
    game::GameController::grainList.clear();
    game::SDKCtrl::isShowShopGunInterstitialAd = false;
    game::SDKCtrl::isShowShowOutfitsInterstitialAd = false;
}

}  // namespace tarnwick::test
