#pragma once
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"

namespace game {

// The timed treasure box of the game screen; arrives with its own work.
class TreasureBoxCtrl : public engine::Component {
public:
    static inline engine::Handle<TreasureBoxCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void StartShowTreasureBox() {}
    void SuccessTreasureBox() {}
};

}  // namespace game
