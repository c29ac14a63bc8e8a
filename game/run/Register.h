#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

// Clean-up area: blood, fallen guns and bullets that leave it are destroyed.
class Register : public engine::Component {
public:
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
