#pragma once
#include "engine/scene/Component.h"

namespace game {

// The reward tip box; its offers arrive with the reward pop-ups.
class TipBoxCtrl : public engine::Component {
public:
    void ShowCoinView(int /*coin*/, int /*btnType*/) {}
    void ShowHelmetView(bool /*isOKorFree*/) {}
    void ShowGunView(int /*gunID*/, bool /*isOKorFree*/) {}
    void onClickBrack() {}
};

}  // namespace game
