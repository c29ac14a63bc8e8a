/*
 * Builds a JSON snapshot of the features around a run, from helmets and achievements to the lucky
 * draw and treasure box. MetaState starts with the object made by Helmets, so those values sit at
 * the top level, and hangs the other sections under their own keys. Sections whose controller is
 * absent become null, which keeps their keys present. It reads the controllers through their
 * instances and changes none of their state here.
 */
#include "game/meta/MetaState.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/GunController.h"
#include "game/data/GameSave.h"
#include "game/meta/AchievementCtrl.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/meta/MetaWidgets.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "game/meta/TurntableCtrl.h"
#include "game/run/GameController.h"

namespace game {
namespace {

// An object waiting to be destroyed can still be active, so it is ruled out separately.
bool Visible(const engine::GameObject* o) {
    return o && o->ActiveInHierarchy() && !o->IsDestroyPending();
}

// Without a gun or a save the numbers fall back to 0 and the flag to false, so the keys are there
// either way.
nlohmann::json Helmets(GameController& gc, GameSave* save) {
    GunController* gun = GunController::_instance.Get();
    return {{"helmets", gun ? gun->PlayerHelmetNum() : 0},
            {"freeHelmetTaken", save && save->IsGainHelmetBtnOfInnings()},
            {"gainedThisRun", save ? save->GainHelmetNumOfInnings() : 0},
            {"button", Visible(gc.helmetBtn.Get())}};
}

nlohmann::json Achievements() {
    const int rank = AchievementCtrl::Rank();
    nlohmann::json claimed = nlohmann::json::object();
    nlohmann::json met = nlohmann::json::object();
    // Indexed by page number, so the names must follow the page order and there must be at least
    // PAGE_NUM of them.
    static constexpr const char* kPages[] = {"kill", "headshot", "level"};
    for (int page = 0; page < AchievementCtrl::PAGE_NUM; ++page) {
        nlohmann::json c = nlohmann::json::array();
        nlohmann::json m = nlohmann::json::array();
        // Each page gives two parallel arrays of 1 and 0, where place k in both speaks of row k. A
        // row with met 1 and claimed 0 has reached its goal but has not been claimed.
        for (int row = 0; row < AchievementCtrl::RowCount(); ++row) {
            c.push_back(AchievementCtrl::IsClaimed(page, row) ? 1 : 0);
            m.push_back(AchievementCtrl::IsMet(page, row) ? 1 : 0);
        }
        claimed[kPages[page]] = c;
        met[kPages[page]] = m;
    }
    bool claimable = false;
    // Becomes true as soon as one page has something to claim; later pages are then not asked.
    for (int page = 0; page < AchievementCtrl::PAGE_NUM; ++page)
        claimable = claimable || AchievementCtrl::Claimable(page) > 0;
    return {{"level", rank},
            {"rank", AchievementCtrl::RankName(rank)},
            {"points", AchievementCtrl::Points()},
            {"nextThreshold", AchievementCtrl::RankThreshold(rank + 1)},
            {"claimed", claimed},
            {"met", met},
            {"claimable", claimable}};
}

nlohmann::json RedDots(GameController& gc) {
    // A missing button or a button without a dot counts as no dot shown.
    auto dot = [](const engine::Handle<engine::GameObject>& button) {
        engine::GameObject* b = button.Get();
        return b && screen::Shown(b->Find("redDot"));
    };
    return {{"eliteAccess", dot(gc.eliteAccessBtn)},
            {"blackList", dot(gc.blackLisrBtn)},
            {"gunStore", dot(gc.gunstoreBtn)},
            {"outfits", dot(gc.outfitsBtn)}};
}

nlohmann::json BlackList(GameController& gc) {
    BlackListCtrl* list = BlackListCtrl::Instance();
    if (!list) return nullptr;
    const int number = list->ListNum();
    nlohmann::json entries = nlohmann::json::array();
    for (int k = 0; k < BlackListCtrl::BOSS_LIST_LENGTH; ++k) {
        const int level = BlackListCtrl::EntryLevel(number, k);
        // An entry is eliminated once the player's level has gone past it: at level 7 an entry of
        // level 6 is, one of level 7 is not yet.
        entries.push_back({{"level", level}, {"eliminated", level < gc.Level()}});
    }
    return {{"number", number},
            {"state", list->State()},
            {"entries", entries},
            {"progress", list->GetProgressValue()},
            {"received", list->GetIsComplietReceive()}};
}

// Slots, stops and prizes are those of the latest draw, since closing the screen does not clear
// them; read them together with the open flag.
nlohmann::json Luckdraw() {
    LuckdrawCtrl* draw = LuckdrawCtrl::Instance();
    if (!draw) return nullptr;
    return {{"open", draw->IsOpen()},
            {"state", draw->STATE_LUCKDRAW},
            {"slots", draw->prizeList},
            {"gunSlot", draw->gunNum},
            {"gunID", draw->gunNum < 0 ? 0 : draw->prizeGunID},
            {"stops", draw->Stops()},
            {"won", draw->Won()}};
}

nlohmann::json Turntable(engine::Engine&) {
    auto* wheel = TurntableCtrl::_instance.Get();
    if (!wheel) return nullptr;
    return {{"freeSpins", wheel->SpinsLeft()},
            {"open", Visible(wheel->view.Get())},
            {"spinning", wheel->IsTurntableRun()},
            {"lastSegment", wheel->LastSegment()},
            {"lastAmount", wheel->LastAmount()}};
}

nlohmann::json TreasureBox() {
    TreasureBoxCtrl* box = TreasureBoxCtrl::_instance.Get();
    if (!box) return nullptr;
    return {
        {"shown", Visible(box->treasureBoxBtn.Get())}, {"received", box->IsReceive()}, {"cycling", box->IsCycling()}};
}

}  // namespace

nlohmann::json MetaState(engine::Engine& engine) {
    GameController* gc = GameController::_instance.Get();
    // A controller waiting to be destroyed counts as absent, so a scene on its way out gives null.
    if (!gc || gc->gameObject().IsDestroyPending()) return nullptr;
    GameSave* save = GameSave::_instance.Get();
    nlohmann::json state = Helmets(*gc, save);
    state["achievement"] = Achievements();
    state["redDots"] = RedDots(*gc);
    state["blackList"] = BlackList(*gc);
    state["luckdraw"] = Luckdraw();
    state["turntable"] = Turntable(engine);
    state["treasureBox"] = TreasureBox();
    // A count for the whole engine, not only for the tweens of these screens.
    state["tweens"] = engine.Tweens().ActiveCount();
    return state;
}

}  // namespace game
