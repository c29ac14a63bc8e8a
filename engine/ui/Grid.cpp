/*
 * Places child objects in rows or columns by counting only the children it lays out, so skipped
 * ones leave no gaps. Update repeats the layout on request through repositionNow, which Reposition
 * clears.
 */
#include "engine/ui/Grid.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Widget.h"

namespace engine {

void Grid::Update() {
    if (repositionNow) Reposition();
}

void Grid::Reposition() {
    repositionNow = false;
    int index = 0;
    for (int i = 0; i < gameObject().ChildCount(); ++i) {
        GameObject* child = gameObject().Child(i);
        if (hideInactive && !child->ActiveSelf()) continue;
        // With maxPerLine 3, index 4 gives along 1 and across 1: in 200 x 200 cells, x 200 and y
        // -200.
        const int along = maxPerLine > 0 ? index % maxPerLine : index;
        const int across = maxPerLine > 0 ? index / maxPerLine : 0;
        // Starts from the current position so that z is kept.
        Vec3 p = child->LocalPosition();
        if (arrangement == Arrangement::Horizontal) {
            p.x = static_cast<float>(along) * cellWidth;
            p.y = -static_cast<float>(across) * cellHeight;
        } else {
            p.x = static_cast<float>(across) * cellWidth;
            p.y = -static_cast<float>(along) * cellHeight;
        }
        child->SetLocalPosition(p);
        ++index;
    }
}

Color Grid::GetColor() const {
    if (auto* widget = GetComponent<Widget>()) return widget->GetColor();
    return ownColor_;
}

void Grid::SetColor(Color c) {
    if (auto* widget = GetComponent<Widget>()) widget->SetColor(c);
    ownColor_ = c;
}

}  // namespace engine
