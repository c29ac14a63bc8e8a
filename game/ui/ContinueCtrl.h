#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/InstanceHandle.h"

namespace game {

// The continue screen after a knock-off: go on after a rewarded video, at
// most three times a run, or end the run.
class ContinueCtrl : public engine::Component {
public:
    static inline engine::Handle<ContinueCtrl> _instance;

    void Awake() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void OpenView();
    // Bound to the continue button.
    void ContinueVideo();
    // The reward of the continue video.
    void SuccessContinue();
    // Bound to the decline control: the run ends.
    void CloseView();

    bool IsOpen() const;

    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> continueBtn;

private:
    // The boss's health bar, while the boss panel shows.
    void ShowBossHpPanel(bool show);
};

}  // namespace game
