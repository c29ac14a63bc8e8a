/*
 * Runs the gun shop screen over one set of tiles: Awake finds the view's children and prepares the
 * tiles, ShowOpenAinima refreshes them and slides the parts in, and ShowCloseAinima slides them
 * out. SetNowPageNum sets the price that ClickUnLockRandom later charges, so the page shown
 * decides both the cost and the guns in the draw. A draw is paid and awarded at once, while
 * RandomEnd reveals it after the flashes, with drawing_ blocking a second draw in between.
 * Black-list guns take another way in: they become owned when their condition is won, through the
 * tiles if these are built and through OwnGun if not.
 */
#include "game/meta/ShopCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SaveKeys.h"
#include "game/meta/BlackListGuns.h"
#include "game/meta/GoodsAnima.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/GoodsRewards.h"
#include "game/meta/GunGoodsItem.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/ui/UIController.h"

namespace game {

void ShopCtrl::Awake() {
    ClaimInstance(_instance, this);
    Expose("ClickUnLockRandom", [this] { ClickUnLockRandom(); });
    Expose("ClickVideoBtn", [this] { ClickVideoBtn(); });
    // ShowCloseAinima and ShowOpenAinima schedule and cancel this one by its name, so the three
    // strings must stay the same.
    Expose("HideView", [this] { goods::SetActive(view.Get(), false); });
    // Must come before Build, which takes the scrollView handle that is filled here.
    FindChildren();
    tiles_.Build(scrollView.Get(), gunGoodsItemPrf, "Gun");
}

void ShopCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

void ShopCtrl::FindChildren() {
    engine::GameObject* root = view.Get();
    if (!root) return;
    auto child = [root](const char* path) -> engine::Handle<engine::GameObject> { return root->Find(path); };
    // The dark background is a sibling of the view, not a child, so it is looked up from the
    // parent.
    if (engine::GameObject* ui = root->Parent()) blackBG = ui->Find("blackBG");
    closeBtn = child("CloseBtn");
    scrollView = child("ScrollViewP/ScrollView");
    spotlight = child("Spotlight");
    toggleA = child("ToggleA");
    titelLabel = child("TitelLabel");
    unLockRandomBtn = child("UnLockRandomBtn");
    videoBtn = child("VideoBtn");
    infoLabel = child("ScrollViewP/InfoLabel");
}

GunGoodsItem* ShopCtrl::GetGunItem(int id) const {
    return tiles_.At(id);
}

void ShopCtrl::initGunGoodsItem() {
    tiles_.InitAll();
}

// With built tiles, InitAll does the whole job. Otherwise each gun's saved state is settled first,
// and a black-list gun that is won but saved as neither USE nor HAVE then goes through OwnGun,
// which replaces that state with HAVE.
void ShopCtrl::SettleGuns() {
    if (tiles_.IsBuilt()) {
        tiles_.InitAll();
        return;
    }
    for (int id = 1; id <= tiles_.Count(); ++id) {
        const int state = GunGoodsItem::SavedState(id);
        tiles_.Settle(id, state);
        if (state != DataConfig::USE && state != DataConfig::HAVE && guns::BlackListWon(id)) OwnGun(id);
    }
}

// The save is written before the wardrobe is asked to test its goals, so that the new gun can
// count. When several guns are won in one pass, the last one keeps the "New" badge, because each
// call overwrites the number.
void ShopCtrl::OwnGun(int id) {
    tiles_.Settle(id, DataConfig::HAVE);
    if (GameSave* save = GameSave::_instance.Get()) save->SetGunGoodsAData(id, DataConfig::HAVE);
    // Guns owned are a wardrobe goal. At start-up the wardrobe has not read its
    // goals yet, so this finds nothing, as it did when every tile was built then.
    if (OutfitsCtrl* outfits = OutfitsCtrl::_instance.Get()) outfits->TestingNewUnlockOutfits();
    SetNewGunNum(id);
}

int ShopCtrl::NewGunNum() {
    // The field is the fallback, so a store without this key gives -1 until a gun has been won.
    newGunNum = engine().Store().GetInt(SaveKeys::NEW_GUN_NUM, newGunNum);
    return newGunNum;
}

void ShopCtrl::SetNewGunNum(int value) {
    newGunNum = value;
    engine().Store().SetInt(SaveKeys::NEW_GUN_NUM, value);
}

void ShopCtrl::ShowOpenAinima() {
    // A shop reopened within half a second of closing still has HideView pending, which would
    // switch off the view just shown.
    CancelInvoke("HideView");
    goods::SetActive(view.Get(), true);
    isOpen_ = true;
    initGunGoodsItem();
    goods::SetActive(toggleA.Get(), true);
    goods::SetActive(titelLabel.Get(), true);
    engine::Handle<engine::GameObject> light = spotlight && spotlight->ChildCount() > 0 ? spotlight->Child(0) : nullptr;
    goods::MoveLocalY(spotlight.Get(), 620, 0.5f, [light] { goods::SetActive(light.Get(), true); });
    goods::MoveLocalY(scrollView ? scrollView->Parent() : nullptr, -50, 0.5f);
    goods::FadeTo(blackBG.Get(), 0.5f, 0.3f);
    goods::SetActive(closeBtn.Get(), true);
    goods::FadeTo(closeBtn.Get(), 1, 0.3f, 0);
    tiles_.Pop(1);
    goods::SetActive(videoBtn.Get(), true);
    goods::MoveLocalY(unLockRandomBtn.Get(), -483, 0.5f);
    goods::MoveLocalY(videoBtn.Get(), -483, 0.5f);
    // The price of the page shown, even before the pager has ever snapped.
    SetNowPageNum(nowPageNum);
}

void ShopCtrl::ShowCloseAinima() {
    isOpen_ = false;
    goods::SetActive(toggleA.Get(), false);
    goods::SetActive(titelLabel.Get(), false);
    // The light goes out before the spotlight moves away; on opening it is lit from the callback
    // of the move.
    if (spotlight && spotlight->ChildCount() > 0) spotlight->Child(0)->SetActive(false);
    goods::MoveLocalY(spotlight.Get(), 1300, 0.5f);
    goods::MoveLocalY(scrollView ? scrollView->Parent() : nullptr, -1400, 0.5f);
    goods::SetActive(closeBtn.Get(), false);
    goods::FadeTo(blackBG.Get(), 0, 0.3f);
    goods::FadeTo(closeBtn.Get(), 0, 0.3f);
    tiles_.Pop(0);
    goods::MoveLocalY(unLockRandomBtn.Get(), -2500, 0.5f);
    goods::MoveLocalY(videoBtn.Get(), -2500, 0.5f);
    // Off the screen and out of the frame once everything has left.
    Invoke("HideView", 0.5f);
}

void ShopCtrl::SetNowPageNum(int pNum) {
    // Compared before nowPageNum is overwritten. Opening the shop passes the current page, so the
    // label is hidden only by a real change of page.
    if (pNum != nowPageNum) HideInfoLabel();
    nowPageNum = pNum;
    goods::ShowPageDots(toggleA.Get(), pNum);
    // Sets the amount charged and the amount written on the button together, so the player pays
    // what the button says.
    auto price = [this](int coins) {
        unLockRandomPrice = coins;
        goods::SetText(unLockRandomBtn ? unLockRandomBtn->Find("Label") : nullptr, std::to_string(coins));
        goods::SetActive(unLockRandomBtn.Get(), true);
        goods::SetActive(videoBtn.Get(), true);
    };
    switch (pNum) {
        case 0:
            price(250);
            break;
        case 1:
        // Pages 1 and 2 have no random unlock. The price is left as it was, behind the hidden
        // button, until a page with its own price sets it again.
        case 2:
            goods::SetActive(unLockRandomBtn.Get(), false);
            break;
        case 3:
            price(500);
            break;
        case 4:
        case 5:
            price(750);
            break;
        default:
            break;
    }
    // Has to follow the switch, since it compares the player's coins with the price just set.
    TestingUnLockRandomBtnColor();
    if (engine::GameObject* button = unLockRandomBtn.Get()) goods::Localize(*button);
}

std::vector<GunGoodsItem*> ShopCtrl::LockedTilesOfPage() const {
    return tiles_.LockedOfPage(nowPageNum);
}

void ShopCtrl::ClickUnLockRandom() {
    goods::PlayClick();
    // The winner of the draw under way is not owned yet: a second click would pay again.
    if (drawing_) return;
    const std::vector<GunGoodsItem*> locked = LockedTilesOfPage();
    const int n = static_cast<int>(locked.size());
    // Nothing left to win on this page: nothing is taken.
    if (n == 0) {
        TestingUnLockRandomBtnColor();
        return;
    }
    // Payment comes after the check for locked guns and before any change, so a refused payment
    // leaves tiles, save and drawing_ as they were.
    if (!goods::Pay(unLockRandomPrice)) return;
    engine::Random& random = engine().Rng();
    // There are as many flashes as locked tiles, each on a tile drawn anew, so one tile may flash
    // twice and another not at all. With 4 locked tiles they start at 0, 0.1, 0.2 and 0.3 s, and
    // delayTime becomes 0.4 s.
    for (int i = 0; i < n; ++i) {
        locked[goods::DrawLocked(random, n)]->Flash(static_cast<float>(i) * UNLOCK_RANDOM_INTERVAL);
    }
    delayTime = UNLOCK_RANDOM_INTERVAL * static_cast<float>(n);
    drawing_ = true;
    // A draw of its own: the winner need not be the tile that flashed last.
    GunGoodsItem* winner = locked[goods::DrawLocked(random, n)];
    // Saved in the frame that took the coins: whatever ends the game during
    // the flashes, the next start finds both or neither.
    winner->Award();
    StartRoutine(RandomEnd(winner));
}

// Shows the result that Award has already saved. The tile is held by handle because it may be gone
// after the wait; drawing_ is cleared before that check, so the shop can draw again either way.
engine::Routine ShopCtrl::RandomEnd(engine::Handle<GunGoodsItem> winner) {
    co_await engine::WaitSeconds{delayTime};
    drawing_ = false;
    if (GunGoodsItem* item = winner.Get()) {
        item->Unlock();
        item->Use();
    }
    TestingUnLockRandomBtnColor();
}

// The button is live only when both conditions hold: at a price of 250, 249 coins are too few, and
// 250 coins do not help on a page with no locked gun. Call it after any change of coins, price or
// locked tiles.
void ShopCtrl::TestingUnLockRandomBtnColor() {
    const bool live = goods::Coins() >= unLockRandomPrice && !LockedTilesOfPage().empty();
    goods::ShowRandomButton(unLockRandomBtn.Get(), live, s);
}

void ShopCtrl::ClickVideoBtn() {
    // The callback may come after the shop is destroyed, so it holds a handle instead of a bare
    // this.
    engine::Handle<ShopCtrl> self(this);
    goods::ShowRewardVideo(
        [self] {
            if (ShopCtrl* shop = self.Get()) shop->RewardSuccess();
        },
        VIDEO_PLACEMENT);
}

void ShopCtrl::RewardSuccess() {
    goods::PlayClick();
    goods::GainCoins(VIDEO_COINS);
    TestingUnLockRandomBtnColor();
}

void ShopCtrl::UnSelectOther() {
    tiles_.UnSelectIn({DataConfig::USE, DataConfig::SELECT_HAVE});
}

// Label and video button swap places: this shows the one and hides the other, and HideInfoLabel
// turns both back, also when the page changes.
void ShopCtrl::ShowBlackListInfoLabel(int _level) {
    const std::string text =
        "unlocking condition after defeating the [ffe935]" + std::to_string(_level) + "th level[-] boss";
    goods::SetText(infoLabel.Get(), goods::WrapInTwo(text, goods::INFO_COLUMNS));
    goods::SetActive(infoLabel.Get(), true);
    goods::SetActive(videoBtn.Get(), false);
}

void ShopCtrl::HideInfoLabel() {
    goods::SetActive(infoLabel.Get(), false);
    goods::SetActive(videoBtn.Get(), true);
}

float ShopCtrl::GetProgressValue() const {
    const GameSave* save = GameSave::_instance.Get();
    return save ? OwnedShare(save->GunGoodsAData()) : 0;
}

bool ShopCtrl::TestStartViewRedDot() {
    return NewGunNum() != -1;
}

// The last black-list gun whose boss's level is completed. Guns the setting up
// of the tiles has just unlocked count too: they are what there is to announce.
void ShopCtrl::TestingNewUnlockGun() {
    // 1 doubles as "nothing found". Each won gun overwrites it, so if guns 12 and 20 are both won,
    // both become owned but only 20 is announced.
    int found = 1;
    for (int id = 1; id <= tiles_.Count(); ++id) {
        if (tiles_.IsBuilt()) {
            GunGoodsItem* item = tiles_.Built(id);
            if (!item || !guns::BlackListWon(item->UnlockCondition, item->unlockValue)) continue;
            if (!item->IsUnLock()) item->Unlock();
            found = item->id;
        } else {
            // A tile not set up yet has no unlock rule.
            const int state = tiles_.StateOf(id);
            if (state == tiles_.NOT_SETTLED || !guns::BlackListWon(id)) continue;
            if (state != DataConfig::USE && state != DataConfig::HAVE) OwnGun(id);
            found = id;
        }
    }
    GameSave* save = GameSave::_instance.Get();
    // The saved id keeps the same gun from being announced again on later calls.
    if (found == 1 || !save || found == save->LastUnlockGunID()) return;
    save->SetLastUnlockGunID(found);
    const GunData* row = DataConfig::Instance().GunAt(found);
    if (!row) return;
    const std::string name = LocalizationManager::GetInstance().GetValue(row->name);
    if (UIController* ui = UIController::_instance.Get()) ui->CreateMessageBtnBox("gun " + name + " unlocked");
}

}  // namespace game
