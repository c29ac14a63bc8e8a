/*
 * Shows five bosses of consecutive levels, marks those whose level lies below the current one, and
 * turns a full list into a lucky-draw reward. RefreshList fills in names and pictures, then runs
 * TestingBlackListState, which sets the marks and makes the reward button live or grey. The list
 * number and the reward state are kept in GameSave. NextList calls RefreshList again, so these
 * methods form a loop that ends only because the saved state is changed first.
 */
#include "game/meta/BlackListCtrl.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/meta/MetaWidgets.h"
#include "game/run/GameController.h"
#include "game/ui/PopupSteps.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// The greyed-out reward button's words: dark on its grey, so that they still
// read (a mid grey on the grey button did not).
constexpr engine::Color kGrey{0.17f, 0.18f, 0.23f, 1};

// Replaces the whole click list with one target, so binding again does not make a click run twice.
// The operation has to be a name the target exposes, as Awake does for ClickRewardBtn. A missing
// button or target leaves the old binding as it was.
void Bind(engine::GameObject* object, engine::GameObject* target, const char* operation) {
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !target) return;
    button->onClick = {engine::CallTarget{engine::Handle<engine::GameObject>(target), operation}};
}

}  // namespace

void BlackListCtrl::Awake() {
    ClaimInstance(instance, this);
    Expose("ClickRewardBtn", [this] { ClickRewardBtn(); });
}

void BlackListCtrl::OnDestroy() {
    // The button belongs to the shared screen, not to this object, so the tweens running on it are
    // ended here.
    if (engine::GameObject* button = rewardBtn.Get()) engine().Tweens().KillTweensOf(button->Id());
    ReleaseInstance(instance, this);
}

// Lookup and binding run once for a found screen; later calls return at once. While the screen is
// missing the handles stay empty and the callers skip their drawing.
void BlackListCtrl::FindView() {
    if (view) return;
    view = engine().FindObject(VIEW_PATH);
    engine::GameObject* screen = view.Get();
    if (!screen) return;
    uIG = screen->Find("UIG");
    rewardBtn = screen->Find("rewardBtn");
    // The screen is shared by the scene and this controller lives on the play
    // field, so its buttons are bound here rather than in the screen's file.
    Bind(rewardBtn.Get(), &gameObject(), "ClickRewardBtn");
    // UIController has to exist when the screen is first found: Bind skips a null target, and
    // later calls return before this point.
    UIController* ui = UIController::_instance.Get();
    Bind(screen->Find("CloseBtn"), ui ? &ui->gameObject() : nullptr, "CloseBlackListBtn");
}

// Without a game controller this is level 1, at which no entry counts as eliminated.
int BlackListCtrl::CurrentLevel() {
    GameController* gc = GameController::_instance.Get();
    return gc ? gc->Level() : 1;
}

int BlackListCtrl::ListNum() const {
    GameSave* save = GameSave::_instance.Get();
    return save ? save->BlackListNum() : 1;
}

int BlackListCtrl::State() const {
    GameSave* save = GameSave::_instance.Get();
    return save ? save->BlackListState() : LISTSTATE_Not_Completed;
}

// The level being played does not count. List 2 covers levels 6 to 10; at level 9 the entries 6, 7
// and 8 lie below it, so the result is 3.
int BlackListCtrl::EliminatedCount(int listNum, int level) {
    int count = 0;
    for (int k = 0; k < BOSS_LIST_LENGTH; ++k) count += EntryLevel(listNum, k) < level ? 1 : 0;
    return count;
}

void BlackListCtrl::OpenView() {
    FindView();
    goods::SetActive(view.Get(), true);
    TestingBlackListState();
    if (engine::GameObject* screen = view.Get()) LocalizePopup(*screen);
}

void BlackListCtrl::CloseView() {
    goods::SetActive(view.Get(), false);
}

void BlackListCtrl::RefreshList() {
    FindView();
    auto& texts = LocalizationManager::GetInstance();
    const int listNum = ListNum();
    listName = texts.GetValue("list no.") + std::to_string(listNum);
    if (engine::GameObject* screen = view.Get()) goods::SetText(screen->Find("ListNameLabel"), listName);
    const DataConfig& tables = DataConfig::Instance();
    for (int k = 0; uIG && k < std::min(BOSS_LIST_LENGTH, uIG->ChildCount()); ++k) {
        engine::GameObject* entry = uIG->Child(k);
        // The boss comes from the stage table through the entry's level; a boss id without a table
        // row leaves the name blank.
        const int bossID = tables.StageFor(EntryLevel(listNum, k)).bossID;
        screen::SetPicture(entry->Find("icon"), "boss_" + std::to_string(bossID));
        const BossData* boss = tables.BossAt(bossID);
        goods::SetText(entry->Find("bossNameLabel"), boss ? texts.GetValue(boss->name) : std::string());
        goods::SetText(entry->Find("levelLabel"),
                       texts.GetValue("level") + " " + std::to_string(EntryLevel(listNum, k)));
    }
    TestingBlackListState();
}

void BlackListCtrl::TestingBlackListState() {
    const int listNum = ListNum();
    const int level = CurrentLevel();
    killNum = 0;
    for (int k = 0; k < BOSS_LIST_LENGTH; ++k) {
        const bool eliminated = EntryLevel(listNum, k) < level;
        killNum += eliminated ? 1 : 0;
        engine::GameObject* entry = uIG && k < uIG->ChildCount() ? uIG->Child(k) : nullptr;
        if (!entry) continue;
        goods::SetActive(entry->Find("eliminate"), eliminated);
        goods::SetSprite(entry, eliminated ? "mingdandi_2" : "mingdandi_1");
    }
    if (killNum != BOSS_LIST_LENGTH) {
        AshBtn();
        return;
    }
    // NextList saves LISTSTATE_Not_Completed before it leads back here through RefreshList, so the
    // nested call does not move on again.
    if (State() == LISTSTATE_Receive) NextList();
    // The nested call may have counted a new list into killNum, so the count is checked again
    // before the button goes live.
    if (State() != LISTSTATE_Not_Completed || killNum != BOSS_LIST_LENGTH) return;
    engine::GameObject* button = rewardBtn.Get();
    if (!button) return;
    goods::SetActive(button, true);
    goods::SetSprite(button, "listanniu_2");
    goods::SetActive(button->Find("Lock"), false);
    if (engine::GameObject* text = button->Find("Label")) {
        if (auto* label = text->GetComponent<engine::Label>()) label->SetColor(engine::Color::White());
        text->SetLocalPosition({0, 0, 0});
    }
    if (auto* click = button->GetComponent<engine::Button>()) click->SetEnabled(true);
    btnAnimaS = screen::Pulse(*button);
}

// Also resets the saved state, so a LISTSTATE_Receive mark is lost at the next test that finds an
// unfinished list.
void BlackListCtrl::AshBtn() {
    if (engine::GameObject* button = rewardBtn.Get()) {
        goods::SetActive(button, true);
        goods::SetSprite(button, "listanniu_1");
        goods::SetActive(button->Find("Lock"), true);
        if (engine::GameObject* text = button->Find("Label")) {
            if (auto* label = text->GetComponent<engine::Label>()) label->SetColor(kGrey);
            // Moves the words aside while the lock shows; TestingBlackListState puts them back at
            // 0.
            text->SetLocalPosition({29, 0, 0});
        }
        if (auto* click = button->GetComponent<engine::Button>()) click->SetEnabled(false);
        screen::StopPulse(*button);
    }
    btnAnimaS = {};
    if (GameSave* save = GameSave::_instance.Get()) save->SetBlackListState(LISTSTATE_Not_Completed);
}

void BlackListCtrl::ClickRewardBtn() {
    PlayPopupClick();
    AshBtn();
    // AshBtn switches the button on, so hiding it has to come afterwards.
    goods::SetActive(rewardBtn.Get(), false);
    if (LuckdrawCtrl* draw = LuckdrawCtrl::_instance.Get()) draw->CreateView();
}

void BlackListCtrl::NextList() {
    GameSave* save = GameSave::_instance.Get();
    if (!save) return;
    save->SetBlackListState(LISTSTATE_Not_Completed);
    // Jumps to the list of the current level instead of adding one: at level 13 this is 13 / 5 + 1
    // = 3, the list of levels 11 to 15.
    save->SetBlackListNum(CurrentLevel() / BOSS_LIST_LENGTH + 1);
    RefreshList();
}

void BlackListCtrl::ComplietReceive() {
    NextList();
    // NextList resets the state, so the mark is written after it; the other way round it would be
    // lost.
    if (GameSave* save = GameSave::_instance.Get()) save->SetBlackListState(LISTSTATE_Receive);
}

// The cast comes before the division to keep the fraction: on list 1 at level 4, three entries are
// eliminated and 3 / 5 gives 0.6.
float BlackListCtrl::GetProgressValue() const {
    return static_cast<float>(EliminatedCount(ListNum(), CurrentLevel())) / BOSS_LIST_LENGTH;
}

bool BlackListCtrl::GetIsComplietReceive() const {
    return State() == LISTSTATE_Receive;
}

}  // namespace game
