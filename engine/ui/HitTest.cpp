#include "engine/ui/HitTest.h"

#include <tuple>

#include "engine/render/SceneWalk.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Rank = std::tuple<bool, int, std::uint64_t>;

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
            if (rect && Holds(state, *rect, designPoint)) found = view;
        }
    });
    return found;
}

TouchArea* TopmostTouchArea(const Engine& engine) {
    TouchArea* best = nullptr;
    Rank bestRank;
    WalkScene(engine, [&](GameObject& object, const WalkState& state) {
        for (TouchArea* area : object.GetComponents<TouchArea>()) {
            if (!area->Interactable()) continue;
            Rank rank{state.screen, area->HitDepth(), area->Serial()};
            if (!best || rank > bestRank) {
                best = area;
                bestRank = rank;
            }
        }
    });
    return best;
}

}  // namespace engine
