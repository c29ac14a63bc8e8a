/*
 * Builds a JSON snapshot of the running game: counters, opponent, gunman, effects and the views on
 * screen. RunState reads the live GameController and the objects it points to, and changes
 * nothing. Showing decides what counts as visible; OpenViewObjects and TextsOf both filter through
 * it, so views and texts follow one rule.
 */
#include "game/run/RunState.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Keeps x and y and leaves out z.
nlohmann::json Point(engine::Vec3 p) {
    return nlohmann::json::array({p.x, p.y});
}

// An object counts as showing when it and its parents are active, it is not waiting to be
// destroyed, and its widget, if it has one, is not fully transparent. Null is not showing.
bool Showing(const engine::GameObject* o) {
    if (!o || !o->ActiveInHierarchy() || o->IsDestroyPending()) return false;
    // A view faded out to nothing (the logo after the start) is not showing.
    const auto* widget = o->GetComponent<engine::Widget>();
    return !widget || widget->EffectiveAlpha() > 0;
}

// The views showing now: the open children of "UINode" (a screen's controller
// object stands for the views under it), the boss panel and the full-screen
// covers beside them.
std::vector<const engine::GameObject*> OpenViewObjects(const GameController& gc) {
    std::vector<const engine::GameObject*> views;
    auto add = [&views](const engine::GameObject* o) {
        if (Showing(o)) views.push_back(o);
    };
    if (const engine::GameObject* ui = gc.UINode.Get()) {
        for (int i = 0; i < ui->ChildCount(); ++i) {
            const engine::GameObject* child = ui->Child(i);
            // A holder has no widget and a name ending in "Ctrl". An object called "ShopCtrl"
            // without a widget is replaced by its showing children, while one with a widget is
            // listed itself.
            const bool holder = !child->GetComponent<engine::Widget>() && child->Name().ends_with("Ctrl");
            if (!holder) {
                add(child);
                continue;
            }
            // A hidden holder hides the views under it, so they are skipped without a look.
            if (!Showing(child)) continue;
            for (int j = 0; j < child->ChildCount(); ++j) add(child->Child(j));
        }
    }
    add(gc.bossInfoView.Get());
    add(gc.pauseView.Get());
    add(gc.flashBlack.Get());
    return views;
}

// The texts a player reads on a view: its showing labels, in tree order.
nlohmann::json TextsOf(const engine::GameObject& view) {
    nlohmann::json texts = nlohmann::json::array();
    for (const auto* label : view.GetComponentsInChildren<engine::Label>(false)) {
        // Labels faded to nothing are left out as well as empty ones, so the list holds text that
        // can be seen.
        if (Showing(&label->gameObject()) && !label->Text().empty()) texts.push_back(label->Text());
    }
    return texts;
}

}  // namespace

// Gives JSON null when there is no controller or when it belongs to another engine, so one
// engine's state is not reported for another. Callers must test for null before they read fields.
nlohmann::json RunState(engine::Engine& engine) {
    GameController* gc = GameController::_instance.Get();
    if (!gc || &gc->engine() != &engine) return nullptr;
    nlohmann::json state;
    state["level"] = gc->Level();
    state["score"] = gc->Score();
    state["bestScore"] = GameSave::_instance ? GameSave::_instance->BestScore() : 0;
    state["coins"] = gc->CoinNum();
    state["exp"] = gc->exp;
    state["maxExp"] = gc->maxExp;
    state["currentStepsNum"] = gc->currentStepsNum;
    state["enemyNum"] = gc->enemyNum;
    state["killNum"] = gc->KillNum();
    state["shootHeadNum"] = gc->ShootHeadNum();
    state["isStartGame"] = gc->isStartGame;
    state["isGameOver"] = gc->isGameOver;
    state["isPause"] = gc->isPause;

    // Stays null between opponents. The enemy is looked at first, which works because CreateBoss
    // clears the enemy handle. Both kinds give the same fields, and "kind" tells them apart.
    nlohmann::json opponent = nullptr;
    if (const Enemy* e = gc->enemy.Get()) {
        opponent = {{"kind", "enemy"},
                    {"hp", e->hp},
                    {"isDie", e->isDie},
                    {"gunLowered", e->isGunCollection},
                    {"position", Point(e->gameObject().LocalPosition())}};
    } else if (const Boss* b = gc->boss.Get()) {
        opponent = {{"kind", "boss"},
                    {"hp", b->hp},
                    {"isDie", b->isDie},
                    {"gunLowered", b->isGunCollection},
                    {"position", Point(b->gameObject().LocalPosition())}};
    }
    state["opponent"] = opponent;
    state["boxNum"] = gc->boxNum;
    // Adds the boss's own details beside the shared opponent fields. The key is written even
    // without a boss, as null.
    if (const Boss* b = gc->boss.Get()) {
        state["boss"] = {{"hp", b->hp},
                         {"maxHp", b->maxHp},
                         {"beHitNum", b->beHitNum},
                         {"isDie", b->isDie},
                         {"boxFalling", b->isFallDownTreasureBoxNow}};
    } else {
        state["boss"] = nullptr;
    }
    int particles = 0;
    // The list can hold empty handles and grains about to be destroyed; neither is counted.
    for (const auto& grain : GameController::grainList) particles += grain && !grain->IsDestroyPending() ? 1 : 0;
    state["particles"] = particles;
    const UIController* ui = UIController::_instance.Get();
    state["effects"] = ui ? ui->LiveEffectCount() : 0;

    // Without a gun controller the "helmets" and "gunman" keys are absent, not null.
    if (GunController* gun = gc->gunCtrl.Get()) {
        state["helmets"] = gun->PlayerHelmetNum();
        nlohmann::json gunman;
        // Position and facing come from the gunman's figure and are left out if it is gone, while
        // the gun's own flags are still written. A negative x scale means facing -1, the same rule
        // the turn code uses.
        if (const engine::GameObject* figure = gun->player.Get()) {
            gunman["position"] = Point(figure->LocalPosition());
            gunman["facing"] = figure->LocalScale().x < 0 ? -1 : 1;
        }
        gunman["elevation"] = gun->CurrentElevation();
        gunman["aiming"] = gun->IsAiming();
        gunman["climbing"] = gun->IsUpTheSteps();
        gunman["knockedOff"] = gun->IsHitJump();
        state["gunman"] = gunman;
    }
    // The views form a list in display-tree order, with the boss panel, pause view and cover last.
    // The texts are keyed by view name, so two open views of one name appear twice in the list but
    // share one entry, holding the later one's texts.
    nlohmann::json views = nlohmann::json::array();
    nlohmann::json viewTexts = nlohmann::json::object();
    for (const engine::GameObject* view : OpenViewObjects(*gc)) {
        views.push_back(view->Name());
        // The play screens' labels are in the fields above; pop-ups and screens list theirs.
        if (view->Name() != "GameView" && view->Name() != "StartView") viewTexts[view->Name()] = TextsOf(*view);
    }
    state["views"] = views;
    state["viewTexts"] = viewTexts;
    return state;
}

}  // namespace game
