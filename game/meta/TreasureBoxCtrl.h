#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/InstanceHandle.h"

namespace game {

// The treasure-box button of the game screen: it shows for 7 s out of every
// 57 s of a run and offers 40 coins for a rewarded video, once per loading of
// the game scene.
class TreasureBoxCtrl : public engine::Component {
public:
    static inline engine::Handle<TreasureBoxCtrl> _instance;
    static constexpr int REWARD_COINS = 40;
    static constexpr float SHOW_SECONDS = 7;
    static constexpr float HIDE_SECONDS = 50;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }
    void VisitFields(engine::FieldVisitor& v) override { v("treasureBoxBtn", treasureBoxBtn); }

    void StartShowTreasureBox();
    // Bound to the button: the coin offer.
    void OpenTreasureBoxCoinView();
    // The "shi_pin_bao_xiang" video was watched.
    void SuccessTreasureBox();
    void ShowTreasureBoxBtn();
    void CloseTreasureBoxBtn();
    void ShowBtnAnima();

    bool IsReceive() const { return isReceive; }
    bool IsCycling() const { return cycling_; }

    engine::Handle<engine::GameObject> treasureBoxBtn;
    bool isReceive = false;
    engine::Handle<engine::GameObject> boxBtnIcon;

private:
    engine::Routine ShowBtnWaitClose();
    engine::Routine WaitShowBtnTomer();
    bool cycling_ = false;
};

}  // namespace game
