/*
 * Decides which clickable, scroll view or touch area receives a pointer. Two searches walk the
 * scene and test a point through Holds, while the touch area search tests no point and reads only
 * the registered list. Clickables and touch areas compete by Rank, whose tuple compares screen
 * layer, then depth, then serial.
 */
#include "engine/ui/HitTest.h"

#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneWalk.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Rank = std::tuple<bool, int, std::uint64_t>;

// The clip is compared in design space, but the rectangle is local, so the point is mapped back
// through the inverse transform before the second test.
bool Holds(const WalkState& state, const Rect& local, Vec2 designPoint) {
    if (state.clip && !state.clip->Contains(designPoint)) return false;
    return local.Contains(state.toDesign.Inverse().Apply(designPoint));
}

}  // namespace

Clickable* FindClickableAt(const Engine& engine, Vec2 designPoint) {
    Clickable* best = nullptr;
    Rank bestRank;
    WalkScene(engine, [&](GameObject& object, const WalkState& state) {
        for (Clickable* clickable : object.GetComponents<Clickable>()) {
            if (!clickable->Interactable()) continue;
            auto rect = clickable->HitRect();
            if (!rect || !Holds(state, *rect, designPoint)) continue;
            Rank rank{state.screen, clickable->HitDepth(), clickable->Serial()};
            // The `!best` test matters: a default Rank is {false, 0, 0}, which would beat a sole
            // candidate such as {false, -10000, 4}.
            if (!best || rank > bestRank) {
                best = clickable;
                bestRank = rank;
            }
        }
    });
    return best;
}

ScrollView* FindScrollViewAt(const Engine& engine, Vec2 designPoint) {
    ScrollView* found = nullptr;
    WalkScene(engine, [&](GameObject& object, const WalkState& state) {
        for (ScrollView* view : object.GetComponents<ScrollView>()) {
            if (!view->IsActiveAndEnabled()) continue;
            auto rect = view->ViewRect();
            // Later hits overwrite earlier ones, so the last match in walk order wins.
            if (rect && Holds(state, *rect, designPoint)) found = view;
        }
    });
    return found;
}

TouchArea* TopmostTouchArea(const Engine& engine) {
    // Only the touch areas are looked at (there are a handful), not the scene:
    // a tap lands on the play field several times a second in a long run.
    const auto* areas = const_cast<Engine&>(engine).FindService<TouchAreaList>();
    if (!areas) return nullptr;
    const Camera* camera = MainCamera(engine);
    const GameObject* cameraObject = camera ? &camera->gameObject() : nullptr;
    TouchArea* best = nullptr;
    Rank bestRank;
    for (TouchArea* area : areas->All()) {
        if (!area->Interactable()) continue;
        const GameObject& object = area->gameObject();
        // There is no walk state here, so the screen layer is derived from being the camera's
        // object or below it; without a camera no area counts as screen.
        const bool screen = cameraObject && (&object == cameraObject || object.IsDescendantOf(*cameraObject));
        Rank rank{screen, area->HitDepth(), area->Serial()};
        if (!best || rank > bestRank) {
            best = area;
            bestRank = rank;
        }
    }
    return best;
}

void TouchAreaList::Add(TouchArea& area) {
    // Stores a non-owning pointer, so an area must be removed before it is destroyed.
    areas_.push_back(&area);
}

void TouchAreaList::Remove(TouchArea& area) {
    std::erase(areas_, &area);
}

}  // namespace engine
