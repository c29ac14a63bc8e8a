#pragma once
#include "engine/scene/Component.h"

namespace game {

// One goal row of the hit-and-kill pages; its claim button claims the row.
class HAKItem : public engine::Component {
public:
    void Awake() override {
        Expose("ClickRevicedBtn", [this] { ClickRevicedBtn(); });
    }
    void ClickRevicedBtn();
};

}  // namespace game
