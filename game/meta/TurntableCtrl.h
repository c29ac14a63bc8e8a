#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/InstanceHandle.h"

namespace engine {
class Label;
}

namespace game {

// The prize wheel: six coin segments, three spins a day, each after a
// rewarded video. The coins are paid when the wheel starts turning.
class TurntableCtrl : public engine::Component {
public:
    static constexpr const char* SPIN_PLACEMENT = "xing_yun_zhuan_pan";
    static constexpr float SPIN_SECONDS = 1;
    static constexpr float REST_ANGLE = 30;
    static constexpr float SEGMENT_DEGREES = 60;
    // Segments 0 to 4 are drawn; the last (50 coins) never comes up, as it never has.
    static constexpr int DRAWN_SEGMENTS = 5;

    static inline engine::Handle<TurntableCtrl> _instance;

    void Awake() override;
    void Start() override { UpdateLabel(); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void OpenView();
    void CloseView();
    // Bound to the spin button.
    void ClickFreeBtn();
    void UpdateLabel();
    void RewardSuccess();
    void SuccessFree();

    int SpinsLeft() const;
    bool IsTurntableRun() const { return isTurntableRun; }
    // The last spin's segment and coins; -1 and 0 before the first.
    int LastSegment() const { return lastSegment_; }
    int LastAmount() const { return lastSegment_ < 0 ? 0 : coinANum[static_cast<std::size_t>(lastSegment_)]; }

    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> turntable;
    engine::Handle<engine::Label> triesLimitLabel;
    bool isTurntableRun = false;
    std::array<int, 6> coinANum{20, 30, 100, 80, 40, 50};

private:
    int lastSegment_ = -1;
};

}  // namespace game
