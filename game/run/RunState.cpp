#include "game/run/RunState.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/Widget.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"

namespace game {
namespace {

nlohmann::json Point(engine::Vec3 p) {
    return nlohmann::json::array({p.x, p.y});
}

// Names of the views showing now: the open children of "UINode", the boss
// panel and the full-screen covers beside them.
nlohmann::json OpenViews(const GameController& gc) {
    nlohmann::json views = nlohmann::json::array();
    // A view faded out to nothing (the logo after the start) is not showing.
    auto add = [&views](const engine::GameObject* o) {
        if (!o || !o->ActiveInHierarchy()) return;
        if (const auto* widget = o->GetComponent<engine::Widget>(); widget && widget->EffectiveAlpha() <= 0) return;
        views.push_back(o->Name());
    };
    if (const engine::GameObject* ui = gc.UINode.Get()) {
        for (int i = 0; i < ui->ChildCount(); ++i) add(ui->Child(i));
    }
    add(gc.bossInfoView.Get());
    add(gc.pauseView.Get());
    add(gc.flashBlack.Get());
    return views;
}

}  // namespace

nlohmann::json RunState(engine::Engine& engine) {
    GameController* gc = GameController::_instance.Get();
    if (!gc || &gc->engine() != &engine) return nullptr;
    nlohmann::json state;
    state["level"] = gc->level;
    state["score"] = gc->score;
    state["bestScore"] = GameSave::_instance ? GameSave::_instance->BestScore() : 0;
    state["coins"] = gc->coinNum;
    state["exp"] = gc->exp;
    state["maxExp"] = gc->maxExp;
    state["currentStepsNum"] = gc->currentStepsNum;
    state["enemyNum"] = gc->enemyNum;
    state["killNum"] = gc->killNum;
    state["shootHeadNum"] = gc->shootHeadNum;
    state["isStartGame"] = gc->isStartGame;
    state["isGameOver"] = gc->isGameOver;
    state["isPause"] = gc->isPause;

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
    for (const auto& grain : GameController::grainList) particles += grain && !grain->IsDestroyPending() ? 1 : 0;
    state["particles"] = particles;

    if (GunController* gun = gc->gunCtrl.Get()) {
        state["helmets"] = gun->PlayerHelmetNum();
        nlohmann::json gunman;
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
    state["views"] = OpenViews(*gc);
    return state;
}

}  // namespace game
