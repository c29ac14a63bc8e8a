#pragma once
#include "engine/scene/Component.h"

namespace game {

// A piece of wall debris: its collider comes on 0.2 s after it is made, once
// it has left the wall.
class WallSust : public engine::Component {
public:
    static constexpr float COLLIDER_DELAY = 0.2f;
    void Start() override;
};

}  // namespace game
