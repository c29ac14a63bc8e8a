#pragma once
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"

namespace engine {

// Lays out its children in cells of cellWidth x cellHeight: the first child at
// the object's origin, the next ones to the right (Horizontal) or downwards
// (Vertical), starting a new row or column after maxPerLine cells (0: one
// line). Inactive children are skipped unless hideInactive is off. Lays out
// when it starts, when asked, and on the frame after repositionNow is set.
// Its colour is that of the widget on its object, if any.
class Grid : public Component, public Colorable {
public:
    enum class Arrangement { Horizontal, Vertical };

    void Start() override { Reposition(); }
    void Update() override;
    void Reposition();

    Color GetColor() const override;
    void SetColor(Color c) override;

    void VisitFields(FieldVisitor& v) override {
        v("cellWidth", cellWidth);
        v("cellHeight", cellHeight);
        v("maxPerLine", maxPerLine);
        v("arrangement", arrangement);
        v("hideInactive", hideInactive);
        v("repositionNow", repositionNow);
    }

    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    Arrangement arrangement = Arrangement::Horizontal;
    bool hideInactive = true;
    bool repositionNow = false;

private:
    Color ownColor_ = Color::White();
};

}  // namespace engine
