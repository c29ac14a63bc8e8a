#pragma once
#include "engine/scene/Component.h"

namespace game {

// The invitation to share the game, shown once when a run first reaches level 6.
class ShareView : public engine::Component {
public:
    void Awake() override;

    // Bound to its buttons.
    void ClickShare();
    void CloseView();
};

}  // namespace game
