#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

// The prize view: grants a gun the player lacks or a helmet and shows it.
// The helmet bar stays hidden while it is open; closing brings back the game
// screen and the bar.
class RewardPrizeCtrl : public engine::Component {
public:
    static constexpr float GUN_ICON_SCALE = 2;
    static constexpr float LIGHT_SECONDS_PER_TURN = 5;

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v("gunIcon", gunIcon);
        v("helmetIcon", helmetIcon);
    }

    // False when every gun is owned already (nothing is shown or granted).
    bool ShowGunView();
    void ShowHelmetView();
    // Bound to its button.
    void CloseView();

    engine::Handle<engine::GameObject> gunIcon;
    engine::Handle<engine::GameObject> helmetIcon;
};

}  // namespace game
