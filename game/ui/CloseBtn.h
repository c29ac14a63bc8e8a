#pragma once
#include "engine/scene/Component.h"

namespace game {

// The gun shop's close button.
class CloseBtn : public engine::Component {
public:
    void Awake() override;

    void OnClick();
};

}  // namespace game
