#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/InstanceHandle.h"

namespace game {

class Boss;
class Enemy;
class GunController;
class TipBoxCtrl;

// Owner of the fixed views and the spawner of pop-ups, fades, in-play effects
// and floating labels. The effects and views arrive with their own work; the
// operations are here so play already calls them. Factories return null
// until then.
class UIController : public engine::Component {
public:
    static inline engine::Handle<UIController> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    // Pop-ups and fades.
    TipBoxCtrl* CreateTipBoxView() { return nullptr; }
    engine::GameObject* CreateShareView() { return nullptr; }
    void CreateMessageBtnBox(const std::string& /*str*/) {}
    void ShowFadeOutBlack() {}
    void ShowFadeInBlack() {}
    void OpenGameOverView() {}
    void CloseGameOverView() {}

    // Effects and floating labels.
    void CreateFireAnima(Boss& /*gc*/) {}
    void CreateFireAnima(Enemy& /*gc*/) {}
    void CreateFireAnima(GunController& /*gc*/) {}
    void CreateWallSustEffect(engine::Vec3 /*p*/) {}
    void CreateWalkSmokea(engine::GameObject& /*p*/) {}
    engine::GameObject* CreateGroundDust(engine::GameObject& /*bossP*/) { return nullptr; }
    engine::GameObject* CreateBulletShell(engine::GameObject& /*taget*/) { return nullptr; }
    engine::GameObject* CreateDoor() { return nullptr; }
    engine::GameObject* CreateRedDoor() { return nullptr; }
    engine::GameObject* CreateDialogBar(engine::GameObject& /*taget*/) { return nullptr; }
    void CreateScoreLabel(int /*_score*/, bool /*isHaed*/) {}
    engine::GameObject* CreateHeadshotLabel() { return nullptr; }
    engine::GameObject* CreateHurtLabel(int /*hurtNum*/, engine::GameObject& /*taget*/) { return nullptr; }
    engine::GameObject* CreateHHurtLabel(int /*hurtNum*/, engine::GameObject& /*taget*/) { return nullptr; }
    void CreateCoinLabelPrf(int /*_coin*/, engine::GameObject& /*taget*/) {}
    void ShowLightning() {}
};

}  // namespace game
