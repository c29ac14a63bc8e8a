#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/InstanceHandle.h"

namespace game {

class Boss;
class Enemy;
class GunController;
class TipBoxCtrl;

// Owner of the fixed views and the spawner of pop-ups, fades, in-play effects
// and floating labels. Every effect removes itself on its own timer or tween;
// callers only say where and how much. The pop-ups and views arrive with
// their own work; until then their factories return null.
class UIController : public engine::Component {
public:
    static inline engine::Handle<UIController> _instance;

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // Navigation between the start screen and the side screens. Outfits and
    // shop open 0.3 s after the click, with the banner hidden and, the first
    // time in a process, an interstitial.
    void ClickOutfitsViewBtn();
    void OutfitsCtrlShowOpenAinima();
    void CloseOutfitsView();
    void ClickShopViewBtn();
    void ShopCtrlShowOpenAinima();
    void CloseShopView();
    void ClickEliteAccessBtn();
    void CloseEliteAccessBtn();
    void ClickBlackListBtn();
    void CloseBlackListBtn();
    void ClickHelpBtn();
    void CloseHelmetView();

    // Pop-ups, spawned under the UI root; the caller configures them.
    TipBoxCtrl* CreateTipBoxView();
    engine::GameObject* CreateGainCoinEffectView();
    engine::GameObject* CreateVideoLoadingView();
    void DestroyVideoLoadingView();
    engine::GameObject* CreateShareView();
    // At most one message box: a second message replaces the first one's text.
    void CreateMessageBtnBox(const std::string& str);

    // The black cover: out of black when a scene opens, into black before a reload.
    void ShowFadeOutBlack();
    void ShowFadeInBlack();

    void OpenGameOverView();
    // Bound to the game-over screen's restart control.
    void CloseGameOverView();

    // Effects and floating labels.
    void CreateFireAnima(Boss& gc);
    void CreateFireAnima(Enemy& gc);
    void CreateFireAnima(GunController& gc);
    void CreateWallSustEffect(engine::Vec3 p);
    void CreateWalkSmokea(engine::GameObject& p);
    engine::GameObject* CreateGroundDust(engine::GameObject& bossP);
    engine::GameObject* CreateBulletShell(engine::GameObject& taget);
    engine::GameObject* CreateDoor();
    engine::GameObject* CreateRedDoor();
    engine::GameObject* CreateDialogBar(engine::GameObject& taget);
    void CreateScoreLabel(int _score, bool isHaed);
    engine::GameObject* CreateHeadshotLabel();
    engine::GameObject* CreateHurtLabel(int hurtNum, engine::GameObject& taget);
    engine::GameObject* CreateHHurtLabel(int hurtNum, engine::GameObject& taget);
    void CreateCoinLabelPrf(int _coin, engine::GameObject& taget);
    void ShowLightning();

    engine::GameObject* LevelPanel() const { return levelPanel.Get(); }
    void SetLevelPanel(engine::GameObject* panel) { levelPanel = panel; }

    // Effect and label objects spawned here that are still alive and not on
    // their way out (for state dumps).
    int LiveEffectCount() const;

    engine::Handle<engine::GameObject> gameOverView;
    engine::Handle<engine::GameObject> startView;
    engine::Handle<engine::GameObject> userView;
    engine::Handle<engine::GameObject> shopView;
    engine::TemplateRef shareView{"Prefabs/UI/ShareView"};
    engine::TemplateRef videoLoadingView{"Prefabs/UI/VideoLoadingView"};
    engine::Handle<engine::GameObject> levelPanel;
    engine::TemplateRef doorPrf{"Prefabs/Game/door"};
    engine::TemplateRef bulletShellPrf{"Prefabs/Game/BulletShell"};
    engine::TemplateRef dialogBarPrf{"Prefabs/Game/DialogBar"};
    engine::TemplateRef groundDustPrf{"Prefabs/Game/GroundDust"};
    engine::Handle<engine::GameObject> lightning;
    engine::Handle<engine::GameObject> flashBlack;
    engine::TemplateRef hurtLabelPrf{"Prefabs/Game/HurtLabel"};
    engine::TemplateRef headshotLabelPrf{"Prefabs/Game/HeadshotLabel"};
    engine::TemplateRef scoreLabelPrf{"Prefabs/Game/ScoreLabel"};
    engine::TemplateRef coinLabelPrf{"Prefabs/Game/CoinLabel"};
    engine::TemplateRef rewardPrizeViewPrf{"Prefabs/UI/RewardPrizeView"};
    engine::TemplateRef gainCoinEffectViewPrf{"Prefabs/UI/GainCoinEffectView"};
    engine::TemplateRef tipBoxViewPrf{"Prefabs/UI/TipBoxView"};
    engine::TemplateRef smoke{"Prefabs/Game/Smoke"};
    engine::TemplateRef fireEffectsPrf{"Prefabs/Game/Fire"};
    engine::TemplateRef fireLight1EffectsPrf{"Prefabs/Game/fireLight1"};
    engine::TemplateRef fireLight2EffectsPrf{"Prefabs/Game/fireLight2"};
    engine::TemplateRef walkSmokePrf{"Prefabs/Game/WalkSmoke"};
    engine::TemplateRef wallSustPrf{"Prefabs/Game/WallSust"};
    engine::TemplateRef bloodNodePrf{"Prefabs/Game/blood"};

private:
    // The run controller's object: stairs, gunman, opponents and effects live there.
    engine::GameObject* PlayField() const;
    // The main camera's object: what is under it stays fixed on the screen.
    engine::GameObject* UILayer() const;
    // A copy of the template under `parent`, counted as a live effect; null
    // (reported once per template) when the template is missing.
    engine::GameObject* Spawn(const engine::TemplateRef& prf, engine::GameObject* parent);

    // The muzzle smoke, flash, spark and glow of one shot; `away` is -1 when the
    // smoke drifts back against the barrel, +1 when it drifts along it.
    void MuzzleFire(engine::GameObject* gun, engine::GameObject* muzzle, float s, float away);
    engine::Routine WallSustEffect(engine::Vec3 p);
    engine::GameObject* HurtLabel(int hurtNum, engine::GameObject& taget, engine::Color color);
    engine::Routine WaitAddCoin(int _coin);

    // Alpha of a sprite or label from a fixed start; null tween if it has no colour.
    static engine::Tween FadeFromTo(engine::Component& widget, float from, float to, float duration);
    // A completion that destroys the object if it is still there.
    static std::function<void()> Destroyer(engine::GameObject& object);

    // How far a coin label sits above the one before it in the same drop, and
    // how far a hurt number starts beside the boss.
    static constexpr float COIN_LABEL_STEP = 38;
    static constexpr float HURT_LABEL_ASIDE = 70;
    std::int64_t coinLabelFrame_ = -1;
    int coinLabelsInFrame_ = 0;

    mutable std::vector<engine::Handle<engine::GameObject>> spawned_;
    std::set<std::string> missingTemplates_;
    engine::Tween lightningFade_;

    // Shows or hides the gunman, the game view, the start view and the stairs
    // together, as the full-screen side screens do.
    void ShowPlayScene(bool show);
    void SetActive(const engine::Handle<engine::GameObject>& object, bool active) const;
    void FadeCover(float from, float to);
};

}  // namespace game
