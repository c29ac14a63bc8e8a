/*
 * Finds the fixed views under the main camera, publishes the screen operations by name and
 * supplies the building blocks for effects. Spawn copies a template and records the copy in a
 * shared list, which LiveEffectCount prunes and counts. FadeFromTo and Destroyer produce callbacks
 * that run later and therefore check a handle before touching their object. Awake has to run
 * before the view handles are used.
 */
#include "game/ui/UIController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/TweenManager.h"
#include "game/run/GameController.h"

namespace game {

void UIController::Awake() {
    ClaimInstance(_instance, this);
    // All seven lookups below start from this object. Without a camera they leave their handles
    // empty, and whatever the handles held before is overwritten.
    engine::GameObject* camera = UILayer();
    auto under = [camera](const char* path) -> engine::Handle<engine::GameObject> {
        return camera ? camera->Find(path) : nullptr;
    };
    shopView = under("UINode/ShopView");
    gameOverView = under("UINode/GameOverView");
    startView = under("UINode/StartView");
    userView = under("UINode/GameView/UserView");
    levelPanel = under("UINode/GameView/LevelPanel");
    lightning = under("Lightning");
    flashBlack = under("FlashBlack");
    // Of the seven, this is the one reported when not found; the others just stay empty.
    if (!lightning) engine::Log::Warning("UIController: the main camera has no \"Lightning\" child");

    // A click action names its operation as a string, so an entry renamed here loses its buttons
    // without a compile error.
    Expose("ClickOutfitsViewBtn", [this] { ClickOutfitsViewBtn(); });
    Expose("OutfitsCtrlShowOpenAinima", [this] { OutfitsCtrlShowOpenAinima(); });
    Expose("CloseOutfitsView", [this] { CloseOutfitsView(); });
    Expose("ClickShopViewBtn", [this] { ClickShopViewBtn(); });
    Expose("ShopCtrlShowOpenAinima", [this] { ShopCtrlShowOpenAinima(); });
    Expose("CloseShopView", [this] { CloseShopView(); });
    Expose("ClickEliteAccessBtn", [this] { ClickEliteAccessBtn(); });
    Expose("CloseEliteAccessBtn", [this] { CloseEliteAccessBtn(); });
    Expose("ClickBlackListBtn", [this] { ClickBlackListBtn(); });
    Expose("CloseBlackListBtn", [this] { CloseBlackListBtn(); });
    Expose("ClickHelpBtn", [this] { ClickHelpBtn(); });
    Expose("CloseHelmetView", [this] { CloseHelmetView(); });
    Expose("CloseGameOverView", [this] { CloseGameOverView(); });
}

void UIController::OnDestroy() {
    ReleaseInstance(_instance, this);
}

// Covers the public references; the private bookkeeping, such as the spawned list, is left out.
void UIController::VisitFields(engine::FieldVisitor& v) {
    v("gameOverView", gameOverView);
    v("startView", startView);
    v("userView", userView);
    v("shopView", shopView);
    v("shareView", shareView);
    v("videoLoadingView", videoLoadingView);
    v("levelPanel", levelPanel);
    v("doorPrf", doorPrf);
    v("bulletShellPrf", bulletShellPrf);
    v("dialogBarPrf", dialogBarPrf);
    v("groundDustPrf", groundDustPrf);
    v("lightning", lightning);
    v("flashBlack", flashBlack);
    v("hurtLabelPrf", hurtLabelPrf);
    v("headshotLabelPrf", headshotLabelPrf);
    v("scoreLabelPrf", scoreLabelPrf);
    v("coinLabelPrf", coinLabelPrf);
    v("rewardPrizeViewPrf", rewardPrizeViewPrf);
    v("gainCoinEffectViewPrf", gainCoinEffectViewPrf);
    v("tipBoxViewPrf", tipBoxViewPrf);
    v("smoke", smoke);
    v("fireEffectsPrf", fireEffectsPrf);
    v("fireLight1EffectsPrf", fireLight1EffectsPrf);
    v("fireLight2EffectsPrf", fireLight2EffectsPrf);
    v("walkSmokePrf", walkSmokePrf);
    v("wallSustPrf", wallSustPrf);
    v("bloodNodePrf", bloodNodePrf);
}

// Dead handles must go first, because the count dereferences each one left. With five entries, two
// dead and one pending destruction, three remain and the result is 2. The list is mutable so that
// this const method can prune it.
int UIController::LiveEffectCount() const {
    std::erase_if(spawned_, [](const engine::Handle<engine::GameObject>& h) { return !h; });
    return static_cast<int>(
        std::count_if(spawned_.begin(), spawned_.end(), [](const auto& h) { return !h->IsDestroyPending(); }));
}

engine::GameObject* UIController::PlayField() const {
    GameController* gc = GameController::_instance.Get();
    return gc ? &gc->gameObject() : nullptr;
}

// Looked up afresh on each call, so no stale camera is kept here.
engine::GameObject* UIController::UILayer() const {
    auto* camera = engine().FindObjectOfType<engine::Camera>();
    return camera ? &camera->gameObject() : nullptr;
}

// Callers must expect null: for a missing parent, an empty reference, an unknown template or a
// failed instantiation.
engine::GameObject* UIController::Spawn(const engine::TemplateRef& prf, engine::GameObject* parent) {
    if (!parent || prf.Empty()) return nullptr;
    // A path once found missing stays skipped for the life of this controller, even if the
    // template turns up later. An effect spawned at every shot thus logs one warning, not
    // hundreds.
    if (missingTemplates_.contains(prf.path)) return nullptr;
    if (!engine().Templates().Exists(prf.path)) {
        engine::Log::Warning("UIController: no template \"" + prf.path + "\"; that effect is skipped");
        missingTemplates_.insert(prf.path);
        return nullptr;
    }
    engine::GameObject* object = engine().Instantiate(prf, parent);
    if (!object) return nullptr;
    // Dead handles are dropped now and then so a long run does not grow the list.
    if (spawned_.size() >= 256) std::erase_if(spawned_, [](const auto& h) { return !h; });
    // If 250 of 256 entries are dead, the pruning above leaves 6 and this becomes the seventh.
    // Live handles are kept, so 256 is a threshold and not a cap.
    spawned_.emplace_back(object);
    return object;
}

engine::Tween UIController::FadeFromTo(engine::Component& widget, float from, float to, float duration) {
    auto* colorable = widget.As<engine::Colorable>();
    if (!colorable) return {};
    engine::Handle<engine::Component> h(&widget);
    return widget.engine().Tweens().FromTo(
        widget.Id(), from, to,
        [h, colorable](float a) {
            // `colorable` is a raw pointer into the same widget and is valid just as long as the
            // widget is, so this check has to come before its use.
            if (!h) return;
            // The colour is read again at each step and only its alpha changed, so a tint set
            // during the fade survives.
            engine::Color c = colorable->GetColor();
            c.a = a;
            colorable->SetColor(c);
        },
        duration);
}

// The callback holds a handle, so it may run after the object is gone. The engine is taken from
// the object because a static method has no component to ask.
std::function<void()> UIController::Destroyer(engine::GameObject& object) {
    return [h = engine::Handle<engine::GameObject>(&object)] {
        if (engine::GameObject* o = h.Get()) o->GetEngine().Destroy(*o);
    };
}

}  // namespace game
