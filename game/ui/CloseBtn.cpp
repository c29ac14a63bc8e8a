/*
 * Runs the pop-up click, then asks the UI controller, when there is one, to close the shop view.
 */
#include "game/ui/CloseBtn.h"

#include "game/ui/PopupSteps.h"
#include "game/ui/UIController.h"

namespace game {

void CloseBtn::Awake() {
    Expose("OnClick", [this] { OnClick(); });
}

void CloseBtn::OnClick() {
    PlayPopupClick();
    if (UIController* ui = UIController::_instance.Get()) ui->CloseShopView();
}

}  // namespace game
