#pragma once
#include "engine/core/Math.h"

namespace engine {

// Something with a colour and alpha that tweens can fade (sprites, labels, panels).
class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace engine
