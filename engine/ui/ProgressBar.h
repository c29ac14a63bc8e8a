#pragma once
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Sprite;

// A bar showing a value from 0 to 1 through its foreground sprite: as the
// sprite's fill amount (mode Fill; the sprite should be a filled sprite) or as
// its width, a share of the full width (mode Width). Its colour is the
// foreground's.
class ProgressBar : public Component, public Colorable {
public:
    enum class Mode { Fill, Width };

    float Value() const { return value; }
    void SetValue(float v);

    void Awake() override;
    void LateUpdate() override { Apply(); }
    Color GetColor() const override;
    void SetColor(Color c) override;

    void VisitFields(FieldVisitor& v) override {
        v("value", value);
        v("foreground", foreground);
        v("mode", mode);
        v("fullWidth", fullWidth);
    }

    float value = 1;
    // The foreground sprite's object; by default the child "Foreground", else this object.
    Handle<GameObject> foreground;
    Mode mode = Mode::Fill;
    // The width at value 1 (mode Width); 0 takes the foreground's width when set up.
    float fullWidth = 0;

private:
    Sprite* Foreground() const;
    void Apply();
};

}  // namespace engine
