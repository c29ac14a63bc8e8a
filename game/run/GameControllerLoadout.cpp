/*
 * Puts guns and outfits on the gunman, runs trials of both, and refreshes the start screen's
 * buttons. Both the start and the end of a gun trial go through SetGun, which copies the gun's row
 * into the GunController. An outfit trial is a per-frame routine that takes time off the value
 * kept in GameSave, so RecoveryOutfitsExperience can resume it from there, and
 * OverOutfitsExperience settles and clears it once the time is used up. The controllers are
 * reached through handles that may be empty, so the methods test them before use.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/AchievementCtrl.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"

namespace game {
namespace {

// The shrink factor applies to the size MakePixelPerfect leaves for the newly named sprite, so the
// name has to be set first and the dimensions last.
void ShowSprite(engine::GameObject* object, const std::string& name, float shrink) {
    if (!object) return;
    auto* sprite = object->GetComponent<engine::Sprite>();
    if (!sprite) return;
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
    sprite->SetDimensions(sprite->width * shrink, sprite->height * shrink);
}

}  // namespace

void GameController::SetGun(int _id) {
    GunController* gun = gunCtrl.Get();
    if (!gun) return;
    ShowSprite(gun->gunIcon.Get(), "gun_" + std::to_string(_id), 0.7f);
    // An id without a row leaves the gun's numbers and gunData as they were; only the icon has
    // changed by then.
    const GunData* row = DataConfig::Instance().GunAt(_id);
    if (!row) return;
    // Counts from the gunman's next aim.
    gun->SetAngle(static_cast<float>(row->angleOfRotationNum));
    gun->SetShootBulletNum(row->shootBuLLetsNum);
    gun->SetDamage(row->oneBulletDamageValue);
    gun->SetLengthOfGunLine(row->lengthOfGunLine);
    gun->gunData = *row;
}

// Changes the look only. Nothing is saved here, which lets a trial outfit be shown without
// becoming the last used one.
void GameController::SetOutfits(int _id) {
    ShowSprite(player.Get(), "juese_" + std::to_string(_id), 0.8f);
}

// Starts a fresh gun trial: unlike ExperienceOldGun, it sets the trial count to EXPERIENCE_NUM.
// The bullet bar is switched on only when a run is already going.
void GameController::ExperienceNewGun(int _id) {
    if (isStartGame) SetActive(bulletBar, true);
    SetExperienceID(_id);
    if (GunController* gun = gunCtrl.Get()) {
        gun->SetExperienceNum(DataConfig::EXPERIENCE_NUM);
        gun->SetIsExperience(true);
    }
    SetGun(_id);
    UpdateUI();
}

// Takes up a trial that is already under way, so the GunController's trial count is left alone.
void GameController::ExperienceOldGun(int _id) {
    if (isStartGame) SetActive(bulletBar, true);
    SetExperienceID(_id);
    if (GunController* gun = gunCtrl.Get()) gun->SetIsExperience(true);
    SetGun(_id);
}

void GameController::ExperienceGunOver() {
    SetActive(bulletBar, false);
    if (GunController* gun = gunCtrl.Get()) gun->SetIsExperience(false);
    // Back to the gun the save holds, or gun 1 when there is no save object.
    SetGun(GameSave::_instance ? GameSave::_instance->GetGunID() : 1);
}

// Both parts are padded to two digits: 125 gives 2 minutes and 5 seconds, so "02:05", and 600
// gives "10:00". The minutes' padding is decided from the total, since below 600 seconds they have
// one digit.
std::string GameController::FormatTwoTime(int totalSeconds) {
    const int minutes = totalSeconds / 60;
    const int seconds = totalSeconds - 60 * minutes;
    const std::string m = (totalSeconds < 600 ? "0" : "") + std::to_string(minutes);
    const std::string s = (seconds < 10 ? "0" : "") + std::to_string(seconds);
    return m + ":" + s;
}

void GameController::ExperienceOutfitsTimer() {
    // A countdown still running must stop first, or two routines would each take the frame time
    // off the same saved value and the trial would run at double speed.
    StopRoutine(outfitsTimer_);
    outfitsTimer_ = StartRoutine(OutfitsCountdown());
}

// Counts game time, so it stops with a pause and runs only in this scene. The
// time left is saved every frame: the store's write is one small committed row.
// It starts counting in the next frame, so a fresh trial is first seen at 10:00.
engine::Routine GameController::OutfitsCountdown() {
    co_await engine::NextFrame{};
    // The save is looked up again after every wait, and the routine ends by itself once that
    // object is gone.
    while (GameSave* save = GameSave::_instance.Get()) {
        const float left = save->ExperienceOutfitsTime() - engine().Time().DeltaTime();
        save->SetExperienceOutfitsTime(left);
        // The tile is looked up every frame because it may not be built yet. Without one the time
        // still runs down, just with no label to show it.
        OutfitsCtrl* outfits = outfitsCtrl.Get();
        if (OutfitsGoodsItem* item = outfits ? outfits->ExperienceOutfitsItem() : nullptr) {
            if (auto* label = item->ExperienceTimeLabel()) {
                if (auto* text = label->GetComponent<engine::Label>())
                    text->SetText(FormatTwoTime(static_cast<int>(left)));
            }
        }
        // Tested after the label is written, so the last text is normally "00:00": a remainder
        // such as -0.006 is cut to 0 by the cast to int.
        if (left <= 0) {
            OverOutfitsExperience();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void GameController::OverOutfitsExperience() {
    OutfitsCtrl* outfits = outfitsCtrl.Get();
    // Id 0 means no trial is on. As the id is cleared at the end, a second call returns here
    // without touching the save.
    const int id = outfits ? outfits->ExperienceOutfitsID : 0;
    GameSave* save = GameSave::_instance.Get();
    if (id == 0 || !save) return;
    // The wardrobe may not have built its tiles: the save is then all there is to change.
    OutfitsGoodsItem* item = outfits->ExperienceOutfitsItem();
    // Only an outfit still marked as a trial goes back to not owned. If its state has changed in
    // the meantime, for example to owned, that state is kept.
    if (save->GetOutfitsGoodsAData(id) == DataConfig::EXPERIENCE) {
        save->SetOutfitsGoodsAData(id, DataConfig::NO_HAVE);
        if (item) item->BTN_STATE = DataConfig::NO_HAVE;
    }
    if (item) {
        if (engine::GameObject* bar = item->ProgressBar()) bar->SetActive(true);
        item->updateState();
    } else {
        outfits->SettleOutfit(id);
    }
    // With the saved id at 0, RecoveryOutfitsExperience will not start the countdown again for a
    // finished trial.
    save->SetExperienceOutfitsID(0);
    save->SetExperienceOutfitsTime(0);
    outfits->ExperienceOutfitsID = 0;
    // In a run the gunman keeps the trial outfit until the next scene load.
    if (!isStartGame) SetOutfits(save->LastUseOutfitsID());
}

void GameController::RecoveryOutfitsExperience() {
    // A saved id other than 0 marks an unfinished trial. The countdown reads its remaining time
    // from the save, so nothing has to be passed on.
    if (GameSave* save = GameSave::_instance.Get(); save && save->ExperienceOutfitsID() != 0) ExperienceOutfitsTimer();
}

void GameController::TestStartViewRedDot() {
    BlackListCtrl* blackList = blackListCtrl.Get();
    const float listProgress = blackList ? blackList->GetProgressValue() : 0;
    engine::GameObject* listButton = blackLisrBtn.Get();
    goods::SetActive(listButton ? listButton->Find("redDot") : nullptr, listProgress >= 1);
    // A finished list whose reward waits opens the lucky draw, once.
    if (listProgress >= 1 && blackList && !blackList->GetIsComplietReceive()) {
        LuckdrawCtrl* draw = LuckdrawCtrl::_instance.Get();
        if (draw && !draw->IsOpen()) draw->CreateView();
    }
    OutfitsCtrl* outfits = outfitsCtrl.Get();
    // Each pulsing button keeps its own tween, s2 here and s1 for the gun store, so restarting one
    // does not disturb the other.
    StartViewPulse(outfitsBtn.Get(), s2, outfits && outfits->TestStartViewRedDot());
    engine::GameObject* medals = eliteAccessBtn.Get();
    AchievementCtrl* achievements = AchievementCtrl::_instance.Get();
    goods::SetActive(medals ? medals->Find("redDot") : nullptr, achievements && achievements->TestingRedDot());
    ShopCtrl* shop = shopCtrl.Get();
    StartViewPulse(gunstoreBtn.Get(), s1, shop && shop->TestStartViewRedDot());
}

// A side button that has something new pulses, and its red dot shows.
void GameController::StartViewPulse(engine::GameObject* button, engine::Tween& pulse, bool on) {
    if (!button) return;
    // Runs on every refresh, so the old pulse is ended before a new one can start. The scale is
    // then put back to 1, because a tween killed halfway would leave the button at an in-between
    // size and the next pulse would start from there.
    engine().Tweens().KillTweensOf(button->Id());
    pulse.Kill();
    button->SetLocalScale({1, 1, 1});
    goods::SetActive(button->Find("redDot"), on);
    if (on) pulse = goods::PulseForever(*button, 1.2f, 0.25f, engine::Ease::InOutSine, engine::LoopType::Restart);
}

void GameController::TestStartViewProgressBar() {
    // Accepts a null object, so a missing button or bar is passed over. A missing controller
    // counts as progress 0 and empties its bar.
    auto fill = [](engine::GameObject* object, float value) {
        if (auto* sprite = goods::SpriteOf(object)) sprite->SetFillAmount(value);
    };
    BlackListCtrl* blackList = blackListCtrl.Get();
    engine::GameObject* listButton = blackLisrBtn.Get();
    fill(listButton ? listButton->Find("Obg") : nullptr, blackList ? blackList->GetProgressValue() : 0);
    OutfitsCtrl* outfits = outfitsCtrl.Get();
    engine::GameObject* start = startView.Get();
    fill(start ? start->Find("BtnA/OUTFITSBtn/ProgressBar") : nullptr, outfits ? outfits->GetProgressValue() : 0);
    ShopCtrl* shop = shopCtrl.Get();
    fill(start ? start->Find("BtnA/GUNSTOREBtn/ProgressBar") : nullptr, shop ? shop->GetProgressValue() : 0);
}

}  // namespace game
