/*
 * Turns a tab click into a page change; the tab's place among its siblings is the page number.
 */
#include "game/meta/AchievementToggleBtn.h"

#include "engine/scene/GameObject.h"
#include "game/meta/AchievementCtrl.h"

namespace game {

void AchievementToggleBtn::ClickHAKPageBtn() {
    if (AchievementCtrl* achievements = AchievementCtrl::Instance()) {
        // ClickToggle plays the click.
        achievements->ClickToggle(gameObject().SiblingIndex());
    }
}

}  // namespace game
