#include "game/sdk/ADCallbackCtrl.h"

#include "engine/Engine.h"
#include "game/InstanceHandle.h"
#include "game/run/GameController.h"
#include "game/ui/GainCoinEffectView.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// The box that made the offer: the newest one past its first frame. A box
// made by the grant itself takes the handle only at its own first frame.
void CloseOfferingBox() {
    if (TipBoxCtrl* offer = TipBoxCtrl::_instance.Get()) offer->onClickBrack();
}

}  // namespace

void ADCallbackCtrl::Awake() {
    ClaimInstance(_instance, this);
    // The resident object is made once per process and kept through every load.
    engine().DontDestroyOnLoad(gameObject());
}

void ADCallbackCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

void ADCallbackCtrl::SuccessCoinEncourage() {
    const int coins = addCoinNum;
    if (GameController* gc = GameController::_instance.Get()) gc->AddCoin(coins);
    if (UIController* ui = UIController::_instance.Get()) {
        if (engine::GameObject* view = ui->CreateGainCoinEffectView()) {
            if (auto* celebration = view->GetComponent<GainCoinEffectView>()) celebration->StartAnima(coins);
        }
    }
    addCoinNum = 0;
    CloseOfferingBox();
}

void ADCallbackCtrl::SuccessDownBoxGun() {
    const int gun = gunID;
    if (GameController* gc = GameController::_instance.Get()) gc->ExperienceNewGun(gun);
    if (UIController* ui = UIController::_instance.Get()) {
        if (TipBoxCtrl* announcement = ui->CreateTipBoxView()) announcement->ShowRewardExperienceGunView(gun);
    }
    gunID = 0;
    CloseOfferingBox();
}

}  // namespace game
