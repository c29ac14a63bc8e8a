#pragma once
#include "engine/scene/Component.h"

namespace game {

// The buttons of the lucky-draw screen: OK and thank-you close it, spin-again
// asks for the video of a second spin.
class Luckdraw : public engine::Component {
public:
    static constexpr const char* SPIN_AGAIN_PLACEMENT = "shi_pin_chou_jiang";

    void Awake() override;

    void clickOK();
    void CloseView();
    void ClickSpinAgainBtn();
    // The video was watched.
    void Success();
};

}  // namespace game
