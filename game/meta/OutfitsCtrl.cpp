/*
 * Runs the wardrobe screen: it slides the view in and out, turns pages, and hands out outfits by
 * met goals, random draw, purchase or a timed trial. Tiles may not be built yet, so the goal
 * checks work either from the tiles or from the configuration rows and settled states.
 * SetNowPageNum sets the price that the random draw later charges and that decides how its button
 * looks. A draw is paid and saved at the click, then revealed by a routine, with drawing_ blocking
 * further draws in between. Delayed steps are started by name, so that reopening or closing can
 * cancel them.
 */
#include "game/meta/OutfitsCtrl.h"

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Widget.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/SaveKeys.h"
#include "game/meta/GoodsAnima.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/GoodsRewards.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "game/meta/OutfitsUnlockText.h"
#include "game/run/GameController.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

using Mode = DataConfig::UNLOCK_NUM;

}  // namespace

void OutfitsCtrl::Awake() {
    ClaimInstance(_instance, this);
    Expose("ClickUnLockRandom", [this] { ClickUnLockRandom(); });
    Expose("ClickVideoBtn", [this] { ClickVideoBtn(); });
    Expose("ClickBuyOutfit", [this] { ClickBuyOutfit(); });
    Expose("ClickExperienceBtn", [this] { ClickExperienceBtn(); });
    // This name and HideView are also passed to Invoke without a callback, so the strings must
    // stay the same in both places.
    Expose("TestingNewUnlockOutfits", [this] { TestingNewUnlockOutfits(); });
    Expose("HideView", [this] { goods::SetActive(view.Get(), false); });
    // Has to come before Build, which takes the scrollView handle found here.
    FindChildren();
    tiles_.Build(scrollView.Get(), outfitsGoodsItemPrf, "Outfit");
}

void OutfitsCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

void OutfitsCtrl::FindChildren() {
    engine::GameObject* root = view.Get();
    if (!root) return;
    auto child = [root](const char* path) -> engine::Handle<engine::GameObject> { return root->Find(path); };
    // The dark background is looked up under the view's parent, because it is a sibling of the
    // view and not a child.
    if (engine::GameObject* ui = root->Parent()) blackBG = ui->Find("blackBG");
    closeBtn = child("CloseBtn");
    scrollView = child("ScrollViewP/ScrollView");
    spotlight = child("Spotlight");
    wardrobeR = child("ScrollViewP/WardrobeR");
    wardrobeL = child("ScrollViewP/WardrobeL");
    toggleA = child("ToggleA");
    titelLabel = child("TitelLabel");
    experienceBtn = child("ExperienceBtn");
    unLockRandomBtn = child("UnLockRandomBtn");
    videoBtn = child("VideoBtn");
    buyBtn = child("BuyBtn");
    infoLabel = child("ScrollViewP/InfoLabel");
}

OutfitsGoodsItem* OutfitsCtrl::GetOutfitsItem(int _id) const {
    return tiles_.At(_id);
}

void OutfitsCtrl::initOutfitsGoodsItem() {
    tiles_.InitAll();
}

void OutfitsCtrl::SettleOutfits() {
    // Built tiles are set up through the list itself; otherwise each id is settled from the save
    // and its configuration row, without a tile.
    if (tiles_.IsBuilt()) {
        tiles_.InitAll();
        return;
    }
    for (int id = 1; id <= tiles_.Count(); ++id) SettleOutfit(id);
}

void OutfitsCtrl::SettleOutfit(int id) {
    int state = OutfitsGoodsItem::SavedState(id);
    // An outfit on trial passes this test too, so meeting its goal turns the trial state into an
    // owned one.
    if (state != DataConfig::USE && state != DataConfig::HAVE) {
        const SkinUnlockData* row = DataConfig::Instance().SkinUnlockAt(id);
        const std::optional<float> progress =
            outfits::GoalProgress(row ? row->unlockModeNum : 0, row ? row->unlockValue : 0);
        // An empty progress leaves the saved state as it is. When several goals are met in one
        // pass, each overwrites the new-outfit id, so the highest id stays.
        if (progress && *progress >= 1) {
            state = DataConfig::HAVE;
            if (GameSave* save = GameSave::_instance.Get()) save->SetOutfitsGoodsAData(id, DataConfig::HAVE);
            SetNewOutfitsID(id);
        }
    }
    // A tile on trial is the trial's, and hides the trial button.
    if (state == DataConfig::EXPERIENCE) {
        ExperienceOutfitsID = id;
        goods::SetActive(experienceBtn.Get(), false);
    }
    tiles_.Settle(id, state);
}

int OutfitsCtrl::NewOutfitsID() {
    // The current member value is the default, so a missing key does not change it.
    newOutfitsID = engine().Store().GetInt(SaveKeys::NEW_OUTFITS_ID, newOutfitsID);
    return newOutfitsID;
}

void OutfitsCtrl::SetNewOutfitsID(int value) {
    newOutfitsID = value;
    engine().Store().SetInt(SaveKeys::NEW_OUTFITS_ID, value);
}

void OutfitsCtrl::ScaleTiles(float to) {
    tiles_.Pop(to);
    for (int id = 1; id <= tiles_.Count(); ++id) {
        OutfitsGoodsItem* item = tiles_.At(id);
        engine::GameObject* frame = item ? item->gameObject().Find("selectFrame") : nullptr;
        // The selection frames are shrunk to nothing both on opening and on closing, whatever
        // scale the tiles go to.
        if (frame) frame->SetLocalScale({0, 0, 1});
    }
}

void OutfitsCtrl::ShowOpenAinima() {
    // Closing leaves a hide pending for 0.5 s; without this, reopening within that time would
    // switch the view off again.
    CancelInvoke("HideView");
    goods::SetActive(view.Get(), true);
    isOpen_ = true;
    initOutfitsGoodsItem();
    // The delayed step captures handles instead of this, so a door destroyed in the meantime is
    // simply skipped.
    engine::Handle<engine::GameObject> right = wardrobeR;
    engine::Handle<engine::GameObject> left = wardrobeL;
    Invoke("OpenDoors", 0.5f, [right, left] {
        if (right) engine::DoLocalMoveX(*right, 276, 0.2f);
        if (left) engine::DoLocalMoveX(*left, -276, 0.2f);
    });
    goods::SetActive(toggleA.Get(), true);
    goods::SetActive(titelLabel.Get(), true);
    if (engine::GameObject* light = spotlight.Get()) {
        engine::DoScale(*light, 2, 0.5f);
        engine::Handle<engine::GameObject> handle = light;
        goods::MoveLocalY(light, 816, 0.5f, [handle] {
            if (!handle || handle->ChildCount() == 0) return;
            handle->Child(0)->SetActive(true);
            goods::FadeTo(handle.Get(), 1, 0.2f, 0);
        });
    }
    goods::MoveLocalY(scrollView ? scrollView->Parent() : nullptr, -50, 0.5f);
    goods::FadeTo(blackBG.Get(), 0.5f, 0.3f);
    goods::SetActive(closeBtn.Get(), true);
    goods::FadeTo(closeBtn.Get(), 1, 0.3f, 0);
    ScaleTiles(1);
    goods::MoveLocalY(unLockRandomBtn.Get(), -483, 0.5f);
    goods::MoveLocalY(videoBtn.Get(), -483, 0.5f);
    // The page number is unchanged here, so this refreshes the dots, price and random button
    // without clearing the offers of the page.
    SetNowPageNum(nowPageNum);
}

void OutfitsCtrl::ShowCloseAinima() {
    // The screen counts as closed at once, although its view stays active until the slide out has
    // ended.
    isOpen_ = false;
    // A close within half a second of opening must stop the doors from parting afterwards.
    CancelInvoke("OpenDoors");
    goods::SetActive(toggleA.Get(), false);
    goods::SetActive(titelLabel.Get(), false);
    if (engine::GameObject* light = spotlight.Get()) {
        engine::DoScale(*light, 1, 0.5f);
        if (light->ChildCount() > 0) light->Child(0)->SetActive(false);
        goods::MoveLocalY(light, 1000, 0.5f);
        goods::FadeTo(light, 0, 0.5f);
    }
    if (wardrobeR) engine::DoLocalMoveX(*wardrobeR, 500, 0.1f);
    if (wardrobeL) engine::DoLocalMoveX(*wardrobeL, -500, 0.1f);
    goods::MoveLocalY(scrollView ? scrollView->Parent() : nullptr, -1400, 0.5f);
    goods::SetActive(closeBtn.Get(), false);
    goods::FadeTo(blackBG.Get(), 0, 0.3f);
    goods::FadeTo(closeBtn.Get(), 0, 0.3f);
    ScaleTiles(0);
    goods::SetActive(buyBtn.Get(), false);
    goods::SetActive(experienceBtn.Get(), false);
    goods::MoveLocalY(unLockRandomBtn.Get(), -1400, 0.5f);
    goods::MoveLocalY(videoBtn.Get(), -1400, 0.5f);
    // The longest closing tweens take 0.5 s, so the view goes off as they end.
    Invoke("HideView", 0.5f);
}

void OutfitsCtrl::SetNowPageNum(int pNum) {
    if (pNum != nowPageNum) {
        goods::SetActive(buyBtn.Get(), false);
        goods::SetActive(infoLabel.Get(), false);
        // This switches the random button on for whatever page, so it must run before the price
        // code below, which switches it off again on pages without a price.
        HideExperienceBtn();
    }
    nowPageNum = pNum;
    goods::ShowPageDots(toggleA.Get(), pNum);
    // Only pages 2, 3 and 4 sell a random unlock. On other pages unLockRandomPrice keeps its
    // earlier value.
    int price = 0;
    if (pNum == 2) price = 500;
    if (pNum == 3) price = 750;
    if (pNum == 4) price = 1000;
    if (price > 0) {
        unLockRandomPrice = price;
        goods::SetText(unLockRandomBtn ? unLockRandomBtn->Find("Label") : nullptr, std::to_string(price));
        goods::SetActive(unLockRandomBtn.Get(), true);
        TestingUnLockRandomBtnColor();
    } else {
        goods::SetActive(unLockRandomBtn.Get(), false);
    }
    if (engine::GameObject* button = unLockRandomBtn.Get()) goods::Localize(*button);
}

std::vector<OutfitsGoodsItem*> OutfitsCtrl::LockedTilesOfPage() const {
    return tiles_.LockedOfPage(nowPageNum);
}

void OutfitsCtrl::ClickUnLockRandom() {
    goods::PlayClick();
    // The winner of the draw under way is not owned yet: a second click would pay again.
    if (drawing_) return;
    // The positions on the page give the first flashes their delays.
    std::vector<OutfitsGoodsItem*> locked;
    std::vector<int> positions;
    for (int i = 0; i < goods::PAGE_SIZE; ++i) {
        // Pages count from 0 and ids from 1: the first tile of page 2 has the id 2 * PAGE_SIZE +
        // 1.
        OutfitsGoodsItem* item = GetOutfitsItem(goods::PAGE_SIZE * nowPageNum + i + 1);
        if (item && !item->IsUnLock()) {
            locked.push_back(item);
            positions.push_back(i);
        }
    }
    const int n = static_cast<int>(locked.size());
    // Nothing left to win on this page: nothing is taken.
    if (n == 0) {
        TestingUnLockRandomBtnColor();
        return;
    }
    if (!goods::Pay(unLockRandomPrice)) return;
    for (int k = 0; k < n; ++k) locked[k]->Flash(static_cast<float>(positions[k]) * UNLOCK_RANDOM_INTERVAL);
    // This round counts places in the locked list, not on the page: locked tiles at positions 1
    // and 4 get delays of 0 and 1 intervals here, against 1 and 4 above.
    for (int k = 0; k < n; ++k) {
        if (!locked[k]->IsUnLock()) locked[k]->Flash(static_cast<float>(k) * UNLOCK_RANDOM_INTERVAL);
    }
    // The wait grows with the locked tiles: three of them give three intervals plus one second.
    delayTime = static_cast<float>(n) * UNLOCK_RANDOM_INTERVAL + 1;
    drawing_ = true;
    OutfitsGoodsItem* winner = locked[goods::DrawLocked(engine().Rng(), n)];
    // Saved in the frame that took the coins: whatever ends the game during
    // the flashes, the next start finds both or neither.
    winner->Award();
    StartRoutine(RandomEnd(winner));
}

engine::Routine OutfitsCtrl::RandomEnd(engine::Handle<OutfitsGoodsItem> winner) {
    co_await engine::WaitSeconds{delayTime};
    // Cleared even if the winner's tile is gone, or no further draw could start.
    drawing_ = false;
    if (OutfitsGoodsItem* item = winner.Get()) item->Unlock();
    // Tested after Unlock, since the page may now have no locked tile left.
    TestingUnLockRandomBtnColor();
}

void OutfitsCtrl::TestingUnLockRandomBtnColor() {
    // At a price of 500, 499 coins leave the button dead and 500 make it live, provided the page
    // still has a locked tile.
    const bool live = goods::Coins() >= unLockRandomPrice && !LockedTilesOfPage().empty();
    goods::ShowRandomButton(unLockRandomBtn.Get(), live, s);
}

void OutfitsCtrl::OfferToBuy(OutfitsGoodsItem& item) {
    // Remembered for ClickBuyOutfit, which charges this item's unlockValue, the same number the
    // button shows.
    BuyOutfitsItem = &item;
    engine::GameObject* button = buyBtn.Get();
    if (!button) return;
    button->SetActive(true);
    goods::SetText(button->Find("PLabel"), std::to_string(item.unlockValue));
    goods::SetButtonLive(button, goods::Coins() >= item.unlockValue, 0.1f);
    goods::Localize(*button);
}

void OutfitsCtrl::ClickBuyOutfit() {
    goods::PlayClick();
    OutfitsGoodsItem* item = BuyOutfitsItem.Get();
    // The item is tested first, so nothing is charged without one. A failed payment leaves the
    // button up for another try.
    if (!item || !goods::Pay(item->unlockValue)) return;
    item->Use();
    goods::SetActive(buyBtn.Get(), false);
}

void OutfitsCtrl::ClickExperienceBtn() {
    // The video can outlast the wardrobe, so the callback holds a handle and does nothing once the
    // wardrobe is gone.
    engine::Handle<OutfitsCtrl> self(this);
    goods::ShowRewardVideo(
        [self] {
            if (OutfitsCtrl* wardrobe = self.Get()) {
                goods::PlayClick();
                wardrobe->SuccessExperience();
            }
        },
        VIDEO_PLACEMENT);
}

void OutfitsCtrl::SuccessExperience() {
    GameController* gc = GameController::_instance.Get();
    OutfitsGoodsItem* chosen = SelectOutfitsItem.Get();
    if (!chosen) return;
    // Only one trial runs at a time. The old one is ended before the id, state and time of the new
    // one are saved, so keep this order.
    if (ExperienceOutfitsID != 0 && gc) gc->OverOutfitsExperience();
    ExperienceOutfitsID = chosen->id;
    if (GameSave* save = GameSave::_instance.Get()) {
        save->SetExperienceOutfitsID(chosen->id);
        save->SetOutfitsGoodsAData(chosen->id, DataConfig::EXPERIENCE);
        save->SetExperienceOutfitsTime(static_cast<float>(DataConfig::EXPERIENCE_OUTFITS_TIME));
    }
    // The trial's id, state and time are already saved when its timer starts.
    if (gc) {
        gc->SetOutfits(chosen->id);
        gc->ExperienceOutfitsTimer();
    }
    // The tile is set up again only now, after the save holds the trial state.
    chosen->init(chosen->id);
    chosen->initState();
}

void OutfitsCtrl::ClickVideoBtn() {
    engine::Handle<OutfitsCtrl> self(this);
    goods::ShowRewardVideo(
        [self] {
            if (OutfitsCtrl* wardrobe = self.Get()) wardrobe->RewardSuccess();
        },
        VIDEO_PLACEMENT);
}

void OutfitsCtrl::RewardSuccess() {
    goods::PlayClick();
    goods::GainCoins(VIDEO_COINS);
    // Tested after the coins are added, because they may make the draw affordable.
    TestingUnLockRandomBtnColor();
}

void OutfitsCtrl::UnSelectOther() {
    tiles_.UnSelectIn({DataConfig::SELECT_HAVE, DataConfig::USE, DataConfig::EXPERIENCE});
}

void OutfitsCtrl::ShowInfoLabel(const std::string& _text) {
    goods::SetText(infoLabel.Get(), goods::WrapInTwo(_text, goods::INFO_COLUMNS));
    goods::SetActive(infoLabel.Get(), true);
    // The info label and the video button take turns: showing one hides the other.
    goods::SetActive(videoBtn.Get(), false);
}

void OutfitsCtrl::HideInfoLabel() {
    goods::SetActive(infoLabel.Get(), false);
    goods::SetActive(videoBtn.Get(), true);
}

void OutfitsCtrl::ShowExperienceBtn() {
    // The trial button replaces both the random and the video button; HideExperienceBtn brings
    // both back.
    goods::SetActive(experienceBtn.Get(), true);
    goods::SetActive(unLockRandomBtn.Get(), false);
    goods::SetActive(videoBtn.Get(), false);
}

void OutfitsCtrl::HideExperienceBtn() {
    goods::SetActive(experienceBtn.Get(), false);
    goods::SetActive(unLockRandomBtn.Get(), true);
    goods::SetActive(videoBtn.Get(), true);
}

bool OutfitsCtrl::GetIsUnlockType(int mode, int value) {
    // Keeps a row without a target from counting as met and avoids dividing by zero below.
    if (value <= 0) return false;
    switch (static_cast<Mode>(mode)) {
        case Mode::Level:
        case Mode::KillBoss:
        case Mode::KillNum:
        case Mode::PlayNum:
        case Mode::UnlockGuns:
        case Mode::ShootHead:
        case Mode::PlayDays:
        case Mode::ShootNum:
        case Mode::BestScore: {
            const std::optional<int> counter = outfits::GoalCounter(mode);
            // With a target of 50, a counter of 49 gives 0.98 and is not met, while 50 gives 1 and
            // is.
            return counter && static_cast<float>(*counter) / static_cast<float>(value) >= 1;
        }
        default:
            return false;
    }
}

void OutfitsCtrl::TestingNewUnlockOutfits() {
    // 1 doubles as "nothing found". The loop keeps the last match, so with the goals of 3 and 7
    // met the result is 7.
    int found = 1;
    for (int id = 1; id <= tiles_.Count(); ++id) {
        if (tiles_.IsBuilt()) {
            const OutfitsGoodsItem* item = tiles_.Built(id);
            if (item && GetIsUnlockType(item->UnlockCondition, item->unlockValue)) found = item->id;
        } else if (tiles_.StateOf(id) != tiles_.NOT_SETTLED) {
            // A tile not set up yet has no goal.
            const SkinUnlockData* row = DataConfig::Instance().SkinUnlockAt(id);
            if (row && GetIsUnlockType(row->unlockModeNum, row->unlockValue)) found = id;
        }
    }
    GameSave* save = GameSave::_instance.Get();
    // The saved id keeps the same unlock from being announced again on each later test.
    if (found == 1 || !save || found == save->LastUnlockOutfitsID()) return;
    save->SetLastUnlockOutfitsID(found);
    const SkinUnlockData* row = DataConfig::Instance().SkinUnlockAt(found);
    if (!row) return;
    if (UIController* ui = UIController::_instance.Get()) ui->CreateMessageBtnBox("skin " + row->name + " unlocked");
}

void OutfitsCtrl::WaitTestingNewUnlockOutfits() {
    Invoke("TestingNewUnlockOutfits", 0.5f);
}

float OutfitsCtrl::GetProgressValue() const {
    const GameSave* save = GameSave::_instance.Get();
    return save ? OwnedShare(save->OutfitsGoodsAData()) : 0;
}

bool OutfitsCtrl::TestStartViewRedDot() {
    // A stored id of -1 means that no outfit is marked as new.
    return NewOutfitsID() != -1;
}

}  // namespace game
