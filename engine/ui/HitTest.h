#pragma once
#include <vector>

#include "engine/render/Affine2D.h"

namespace engine {

class Clickable;
class Engine;
class ScrollView;
class TouchArea;

// The topmost interactable button or touch area whose area holds a design
// point: the UI layer above the play field, then the higher depth, then the
// later created. Parts clipped away by a panel do not count.
Clickable* FindClickableAt(const Engine& engine, Vec2 designPoint);
// The topmost active scroll view whose view holds the point (the innermost one).
ScrollView* FindScrollViewAt(const Engine& engine, Vec2 designPoint);
// The topmost interactable touch area, wherever it lies (a tap on the play field).
TouchArea* TopmostTouchArea(const Engine& engine);

// The touch areas set up and not yet destroyed (engine.Service<TouchAreaList>()).
class TouchAreaList {
public:
    explicit TouchAreaList(Engine&) {}
    void Add(TouchArea& area);
    void Remove(TouchArea& area);
    const std::vector<TouchArea*>& All() const { return areas_; }

private:
    std::vector<TouchArea*> areas_;
};

}  // namespace engine
