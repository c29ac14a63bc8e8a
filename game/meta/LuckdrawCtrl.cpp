#include "game/meta/LuckdrawCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/SaveKeys.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/MetaWidgets.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"
#include "game/ui/GainCoinEffectView.h"
#include "game/ui/PopupSteps.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Seconds between the frame's steps, growing by the factor after each one. The seventh step is the
// first that may stop the frame, as 0.1 * 1.3^6 is about 0.48 but 0.1 * 1.3^7 is about 0.63, above
// 0.6. By then about 1.76 seconds have passed.
constexpr float FIRST_INTERVAL = 0.1f;
constexpr float SLOWING = 1.3f;
constexpr float LAST_FREE_INTERVAL = 0.6f;

}  // namespace

bool LuckdrawCtrl::IsOpen() const {
    const engine::GameObject* screen = view.Get();
    return screen && !screen->IsDestroyPending();
}

void LuckdrawCtrl::CreateView() {
    // A second opening would run two draws over each other and pay twice.
    if (IsOpen()) return;
    GameController* gc = GameController::_instance.Get();
    // Without a UI root the screen hangs under this component's own object.
    engine::GameObject* parent = gc && gc->UINode ? gc->UINode.Get() : &gameObject();
    engine::GameObject* screen = engine().Instantiate(VIEW_TEMPLATE, parent);
    if (!screen) return;
    view = screen;
    prizeA = screen->Find("PrizeA");
    selectFrame = screen->Find("SFP/SelectFrame");
    okBtn = screen->Find("okBtn");
    spinAgainBtn = screen->Find("spinAgainBtn");
    thankBtn = screen->Find("thankBtn");
    goods::SetActive(screen, true);
    goods::SetActive(okBtn.Get(), false);
    goods::SetActive(spinAgainBtn.Get(), false);
    goods::SetActive(thankBtn.Get(), false);
    won_.clear();
    stops_.clear();
    // Needs prizeA, set above, since the slots are found through it.
    RefreshPrize();
    LocalizePopup(*screen);
    STATE_LUCKDRAW = STATE_Start_First;
    StartRoutine(StartLuckdraw());
}

engine::GameObject* LuckdrawCtrl::Slot(int i) const {
    engine::GameObject* slots = prizeA.Get();
    return slots && i >= 0 && i < slots->ChildCount() ? slots->Child(i) : nullptr;
}

// Fills prizeList, where 0 stands for the gun and other values are coins, then draws the slots
// from it. With gunNum 1 the list becomes {75, 0, 25, 50}; with no gun left to win, gunNum is -1
// and the list is {100, 75, 25, 50}.
void LuckdrawCtrl::RefreshPrize() {
    prizeList.assign(SLOT_NUM, 0);
    GameSave* save = GameSave::_instance.Get();
    const std::vector<int> guns = save ? save->GetLuckdrawGunID() : std::vector<int>{};
    engine::Random& random = engine().Rng();
    if (guns.empty()) {
        gunNum = -1;
        prizeList = {100, prizeCoinNum[0], prizeCoinNum[1], prizeCoinNum[2]};
    } else {
        gunNum = random.Range(0, 3);
        // The last gun of the list is never drawn, as the draw has always been.
        const int pick = guns.size() == 1 ? 0 : random.Range(0, static_cast<int>(guns.size()) - 1);
        // The save's list counts guns from 0, while gun ids and picture names count from 1.
        prizeGunID = guns[static_cast<std::size_t>(pick)] + 1;
        int coin = 0;
        // The coin index moves on only for coin slots, so the three amounts keep their order
        // around the gun.
        for (int slot = 0; slot < SLOT_NUM; ++slot) {
            prizeList[static_cast<std::size_t>(slot)] =
                slot == gunNum ? 0 : prizeCoinNum[static_cast<std::size_t>(coin++)];
        }
    }
    for (int slot = 0; slot < SLOT_NUM; ++slot) {
        engine::GameObject* item = Slot(slot);
        if (!item) continue;
        const int prize = prizeList[static_cast<std::size_t>(slot)];
        const bool gun = slot == gunNum;
        goods::SetActive(item->Find("gunV"), gun);
        goods::SetActive(item->Find("coinV"), !gun);
        goods::SetActive(item->Find("tick"), false);
        goods::SetActive(item->Find("New"), gun);
        goods::SetSprite(item, gun ? "choujiangkuang_2" : "choujiangkuang_1");
        if (gun) {
            screen::SetPicture(item->Find("gunV/icon"), "gun_" + std::to_string(prizeGunID));
        } else if (engine::GameObject* coins = item->Find("coinV")) {
            goods::SetText(coins->Find("Label"), "+" + std::to_string(prize));
        }
    }
}

// Decides whether the frame may rest on slot i. On the first spin GUN_LEVEL accepts only the gun's
// slot and other levels accept any slot but the gun's. The test against p matters only on
// GUN_LEVEL with no gun on offer, where the first test can never pass and the spin would not end.
// The second spin accepts any slot except the one already won.
bool LuckdrawCtrl::StopsAt(int i, int p) const {
    const int level = GameController::_instance ? GameController::_instance->Level() : 1;
    if (STATE_LUCKDRAW == STATE_Start_First) {
        if (level == GUN_LEVEL && i == gunNum) return true;
        if (level != GUN_LEVEL && i != gunNum) return true;
        if (gunNum == -1 && i == p) return true;
        return false;
    }
    return STATE_LUCKDRAW == STATE_Start_Second && i != firstPrizeNum;
}

void LuckdrawCtrl::MoveFrameTo(int slot) {
    engine::GameObject* frame = selectFrame.Get();
    engine::GameObject* item = Slot(slot);
    if (frame && item) frame->SetLocalPosition(item->LocalPosition());
}

// The frame's steps do not depend on time, only on where it starts: the slot
// it stops on is known as the spin begins.
int LuckdrawCtrl::StopSlot(int start, int p) const {
    int i = start;
    float interval = FIRST_INTERVAL;
    // Past the free steps, four more reach every slot; the bound only guards odd data.
    for (int step = 0; step < 64; ++step) {
        if (i >= SLOT_NUM) i = 0;
        interval *= SLOWING;
        if (interval > LAST_FREE_INTERVAL && StopsAt(i, p)) return i;
        ++i;
    }
    return i >= SLOT_NUM ? 0 : i;
}

engine::Routine LuckdrawCtrl::StartLuckdraw() {
    engine::Random& random = engine().Rng();
    int i = random.Range(0, 3);
    const int p = random.Range(0, 3);
    const int stop = StopSlot(i, p);
    // The second spin is paid for by a video already watched, and the list is
    // marked received since the first stop: its prize is saved now, in the
    // frame of the video's reward, so that no exit during the spin loses it.
    if (STATE_LUCKDRAW == STATE_Start_Second) SavePendingPrize(stop);
    float t = 0;
    float interval = FIRST_INTERVAL;
    for (;;) {
        t += engine().Time().DeltaTime();
        if (t < interval) {
            co_await engine::NextFrame{};
            continue;
        }
        t = 0;
        if (i >= SLOT_NUM) i = 0;
        MoveFrameTo(i);
        interval *= SLOWING;
        if (interval > LAST_FREE_INTERVAL && i == stop) break;
        ++i;
        co_await engine::NextFrame{};
    }
    Stop(i);
}

void LuckdrawCtrl::SavePendingPrize(int slot) {
    if (slot < 0 || slot >= static_cast<int>(prizeList.size())) return;
    const int prize = prizeList[static_cast<std::size_t>(slot)];
    engine().Store().SetInt(SaveKeys::LUCKDRAW_PRIZE, prize == 0 ? -prizeGunID : prize);
}

void LuckdrawCtrl::Start() {
    PayPendingPrize();
}

// A second spin stopped by an exit: its prize, paid without the show.
void LuckdrawCtrl::PayPendingPrize() {
    engine::KeyValueStore& store = engine().Store();
    const int pending = store.GetInt(SaveKeys::LUCKDRAW_PRIZE, 0);
    if (pending == 0) return;
    GameController* gc = GameController::_instance.Get();
    GameSave* save = GameSave::_instance.Get();
    if (!gc || !save) return;
    if (pending > 0) {
        gc->SetCoinNum(gc->CoinNum() + pending);
    } else if (-pending <= DataConfig::GUN_NUM) {
        SaveWonGun(-pending);
    }
    store.SetInt(SaveKeys::LUCKDRAW_PRIZE, 0);
}

void LuckdrawCtrl::Stop(int slot) {
    const bool first = STATE_LUCKDRAW == STATE_Start_First;
    if (first) firstPrizeNum = slot;
    stops_.push_back(slot);
    MoveFrameTo(slot);
    if (engine::GameObject* item = Slot(slot)) {
        goods::SetActive(item->Find("gunV"), false);
        goods::SetActive(item->Find("coinV"), false);
        goods::SetActive(item->Find("New"), false);
        goods::SetSprite(item, "choujiangkuang_3");
        goods::SetActive(item->Find("tick"), true);
    }
    RewardPrize(slot);
    // Paid now: the saved promise of it goes in the same frame.
    if (!first) engine().Store().SetInt(SaveKeys::LUCKDRAW_PRIZE, 0);
    if (BlackListCtrl* list = BlackListCtrl::Instance()) list->ComplietReceive();
    goods::SetActive(okBtn.Get(), !first);
    goods::SetActive(spinAgainBtn.Get(), first);
    goods::SetActive(thankBtn.Get(), first);
    STATE_LUCKDRAW = first ? STATE_Complet_First : STATE_Complet_Second;
}

// A gun won, by the show or by a start that pays a stopped spin: owned, the
// outfit goals tested again (owned guns are one of them), badged and taken.
void LuckdrawCtrl::SaveWonGun(int gun) {
    if (GameSave* save = GameSave::_instance.Get()) save->SetGunGoodsAData(gun, DataConfig::USE);
    GameController* gc = GameController::_instance.Get();
    if (OutfitsCtrl* outfits = gc ? gc->outfitsCtrl.Get() : nullptr) outfits->TestingNewUnlockOutfits();
    if (ShopCtrl* shop = gc ? gc->shopCtrl.Get() : nullptr) {
        shop->SetNewGunNum(gun);
    } else {
        engine().Store().SetInt(SaveKeys::NEW_GUN_NUM, gun);
    }
    if (gc) gc->SetGun(gun);
}

void LuckdrawCtrl::RewardPrize(int pNum) {
    if (pNum < 0 || pNum >= static_cast<int>(prizeList.size())) return;
    const int prize = prizeList[static_cast<std::size_t>(pNum)];
    won_.push_back(prize);
    GameController* gc = GameController::_instance.Get();
    if (prize == 0) {
        SaveWonGun(prizeGunID);
        StartRoutine(ShowGunView());
        return;
    }
    if (prize != 25 && prize != 50 && prize != 75 && prize != 100) return;
    if (gc) gc->AddCoin(prize);
    UIController* ui = UIController::_instance.Get();
    engine::GameObject* effect = ui ? ui->CreateGainCoinEffectView() : nullptr;
    if (auto* coins = effect ? effect->GetComponent<GainCoinEffectView>() : nullptr) coins->StartAnima(prize);
}

engine::Routine LuckdrawCtrl::ShowGunView() {
    // Copied before the wait, so that a change of prizeGunID in that half second cannot alter the
    // gun announced.
    const int gun = prizeGunID;
    co_await engine::WaitSeconds{0.5f};
    UIController* ui = UIController::_instance.Get();
    if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowRewardGunView(gun);
}

void LuckdrawCtrl::SuccessSpinAgain() {
    // Only the first spin's end earns a second: a later video (or a second
    // click) must not start a third spin or run two at once.
    if (!IsOpen() || STATE_LUCKDRAW != STATE_Complet_First) return;
    goods::SetActive(spinAgainBtn.Get(), false);
    goods::SetActive(thankBtn.Get(), false);
    STATE_LUCKDRAW = STATE_Start_Second;
    StartRoutine(StartLuckdraw());
}

void LuckdrawCtrl::CloseView() {
    if (GameController* gc = GameController::_instance.Get()) {
        gc->UpdateUI();
        gc->TestStartViewProgressBar();
    }
    if (engine::GameObject* screen = view.Get(); screen && !screen->IsDestroyPending()) engine().Destroy(*screen);
    view = nullptr;
    // Also marks a draw closed after its first spin as finished, so IsSpinning is false and
    // SuccessSpinAgain refuses.
    STATE_LUCKDRAW = STATE_Complet_Second;
}

}  // namespace game
