/*
 * Each pointer release starts a short wait; when it ends, the content's local x is snapped to a
 * page, the derived class is told the page, and the scroll view springs there.
 */
#include "game/meta/GoodsPager.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/meta/GoodsLook.h"

namespace game {

void GoodsPager::Update() {
    if (!engine().GetInput().PointerReleasedThisFrame()) return;
    if (auto* panel = GetComponent<engine::Panel>()) panel->clipping = false;
    // A new release within the wait starts it over, so two springs are not started in succession.
    StopRoutine(settling_);
    settling_ = StartRoutine(SettingSpringPanel());
}

engine::Routine GoodsPager::SettingSpringPanel() {
    float waited = 0;
    while (waited < SETTLE_SECONDS) {
        co_await engine::NextFrame{};
        waited += engine().Time().DeltaTime();
    }
    auto* view = GetComponent<engine::ScrollView>();
    if (!view) co_return;
    const float cellWidth = view->pageWidth > 0 ? view->pageWidth : 720;
    const engine::Vec3 at = gameObject().LocalPosition();
    const goods::PagerStop stop = goods::SnapPage(at.x, cellWidth, view->PageCount());
    ReportPage(stop.page);
    view->SpringTo({stop.x, at.y, at.z});
}

}  // namespace game
