#pragma once
#include "engine/scene/Component.h"

namespace game {

// A burst of ground dust: each piece gets one random push upward.
class GroundDustCtrl : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
