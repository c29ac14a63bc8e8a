#include "game/ui/BackHandler.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "game/ui/ViewDepth.h"

namespace game {
namespace {

struct OpenView {
    BackHandler* handler;
    int depth;
    int order;  // tree order: of two views at one depth, the later one is drawn on top
};

void Collect(const engine::GameObject& object, std::vector<OpenView>& open) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    for (BackHandler* handler : object.GetComponents<BackHandler>()) {
        if (!handler->IsActiveAndEnabled()) continue;
        const int order = static_cast<int>(open.size());
        open.push_back({handler, TopDrawDepth(object).value_or(0), order});
    }
    for (int i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), open);
}

}  // namespace

bool BackHandler::HandleBack() {
    if (onBack) return onBack();
    // The first of the named buttons that is showing.
    std::string_view rest = press;
    while (!rest.empty()) {
        const auto bar = rest.find('|');
        const std::string_view path = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        engine::GameObject* button = gameObject().Find(path);
        auto* clickable = button ? button->GetComponent<engine::Clickable>() : nullptr;
        if (!clickable || !clickable->Interactable() || !button->ActiveInHierarchy()) continue;
        clickable->Click();
        return true;
    }
    return false;
}

bool BackHandler::OfferToViews(const engine::GameObject& layer) {
    std::vector<OpenView> open;
    if (layer.ActiveInHierarchy()) Collect(layer, open);
    std::sort(open.begin(), open.end(), [](const OpenView& a, const OpenView& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order > b.order;
    });
    if (open.empty()) return false;
    // The topmost view takes the press even when it cannot act on it now (an
    // ad not yet skippable): nothing under a view reacts through it.
    open.front().handler->HandleBack();
    return true;
}

}  // namespace game
