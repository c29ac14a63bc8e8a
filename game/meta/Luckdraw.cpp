/*
 * Passes the taps of the lucky-draw screen on to LuckdrawCtrl, which owns the draw. A second spin
 * is asked for only from the video's reward callback.
 */
#include "game/meta/Luckdraw.h"

#include "engine/Engine.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/meta/MetaWidgets.h"
#include "game/sdk/AudienceWork.h"
#include "game/ui/PopupSteps.h"

namespace game {

void Luckdraw::Awake() {
    Expose("clickOK", [this] { clickOK(); });
    Expose("CloseView", [this] { CloseView(); });
    Expose("ClickSpinAgainBtn", [this] { ClickSpinAgainBtn(); });
}

void Luckdraw::clickOK() {
    PlayPopupClick();
    CloseView();
}

void Luckdraw::CloseView() {
    if (LuckdrawCtrl* draw = LuckdrawCtrl::Instance()) draw->CloseView();
}

void Luckdraw::ClickSpinAgainBtn() {
    AudienceWork* ads = screen::AdFacade();
    if (!ads) return;
    // The screen can be destroyed while the video plays; the handle then gives null and the reward
    // callback does nothing.
    engine::Handle<Luckdraw> self(this);
    ads->ShowReward(
        [self] {
            if (Luckdraw* view = self.Get()) view->Success();
        },
        SPIN_AGAIN_PLACEMENT);
}

void Luckdraw::Success() {
    PlayPopupClick();
    if (LuckdrawCtrl* draw = LuckdrawCtrl::Instance()) draw->SuccessSpinAgain();
}

}  // namespace game
