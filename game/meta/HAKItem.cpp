/*
 * Claims the goal of the tapped row, taking the row's place among its siblings as its number, then
 * localizes the row again.
 */
#include "game/meta/HAKItem.h"

#include "engine/scene/GameObject.h"
#include "game/meta/AchievementCtrl.h"
#include "game/ui/PopupSteps.h"

namespace game {

void HAKItem::ClickRevicedBtn() {
    PlayPopupClick();
    if (AchievementCtrl* achievements = AchievementCtrl::Instance()) {
        achievements->RevicedA(gameObject().SiblingIndex());
    }
    LocalizePopup(gameObject());
}

}  // namespace game
