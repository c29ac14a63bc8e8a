/*
 * Runs one wardrobe tile as a state machine held in BTN_STATE. init reads the outfit's data row
 * and saved state, lets a locked outfit check its goal, then paints the tile; after that OnClick
 * moves it between locked, selected, worn and on trial, and initState repaints after each change.
 * Ownership and wearing are written to GameSave, while the badge number, the trial number and the
 * buttons are shared through the wardrobe. isUnLock holds ownership during selection, and awarded_
 * marks an outfit the save already owns but the tile still shows as locked.
 */
#include "game/meta/OutfitsGoodsItem.h"

#include "engine/Engine.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/GoodsRewards.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/OutfitsUnlockText.h"
#include "game/run/GameController.h"

namespace game {
namespace {

using Mode = DataConfig::UNLOCK_NUM;

}  // namespace

void OutfitsGoodsItem::Awake() {
    Expose("OnClick", [this] { OnClick(); });
}

OutfitsCtrl* OutfitsGoodsItem::Wardrobe() {
    return OutfitsCtrl::_instance.Get();
}

// Outfit 1 is stored at index 0. The range test comes before the read, so the default id of 0
// gives NO_HAVE rather than reading index -1.
int OutfitsGoodsItem::SavedState(int outfitID) {
    const GameSave* save = GameSave::_instance.Get();
    return save && outfitID >= 1 && outfitID <= DataConfig::OUTFITD_NUM ? save->OutfitsGoodsAData()[outfitID - 1]
                                                                        : DataConfig::NO_HAVE;
}

// Can run again on a tile already in use, as updateState does, so depth, award mark, progress and
// goal text are reset before the goal is looked at. The children are found first because the later
// steps paint through them. A missing row leaves condition and value at 0, for which GoalProgress
// reports no goal.
void OutfitsGoodsItem::init(int _id) {
    id = _id;
    engine::GameObject& self = gameObject();
    nameLabel = self.Find("nameLabel");
    experienceTimeLabel = self.Find("experienceTimeLabel");
    gunIcon = self.Find("icon_1");
    progressBar = self.Find("ProgressBar");
    progressLabel = self.Find("ProgressBar/progressLabel");
    newTag = self.Find("New");
    selectFrame = self.Find("selectFrame");
    const SkinUnlockData* row = DataConfig::Instance().SkinUnlockAt(id);
    goodsName = row ? LocalizationManager::GetInstance().GetValue(row->name) : std::string();
    goods::SetText(nameLabel.Get(), goodsName);
    goods::SetSprite(gunIcon.Get(), "juese_" + std::to_string(id));
    UnlockCondition = row ? row->unlockModeNum : 0;
    unlockValue = row ? row->unlockValue : 0;

    SetFront(false);
    goods::SetActive(experienceTimeLabel.Get(), false);
    // From here the tile follows the save again: an outfit awarded but not yet revealed comes up
    // as owned.
    awarded_ = false;
    BTN_STATE = SavedState();
    isUnLock = false;
    progressV = -1;
    infoText.clear();
    // An owned outfit skips its goal, so a counter that falls later cannot lock it again. Its
    // progressV stays -1 and its infoText empty.
    if (BTN_STATE == DataConfig::USE || BTN_STATE == DataConfig::HAVE) {
        isUnLock = true;
    } else {
        initUnlockType();
    }
    if (auto* sprite = goods::SpriteOf(gunIcon.Get())) sprite->MakePixelPerfect();
    initState();
    TestNew();
}

void OutfitsGoodsItem::updateState() {
    init(id);
    initState();
}

// Turns the goal into a bar, a text and possibly ownership. With a counter of 5 and an unlockValue
// of 20, progressV is 0.25 and the label reads 5/20; at 20 it reaches 1 and the outfit is
// unlocked. No goal leaves progressV at -1, which hides the bar.
void OutfitsGoodsItem::initUnlockType() {
    if (const std::optional<float> progress = outfits::GoalProgress(UnlockCondition, unlockValue)) {
        progressV = *progress;
        const std::string p = outfits::ProgressText(outfits::GoalCounter(UnlockCondition).value_or(0), unlockValue);
        goods::SetText(progressLabel.Get(), p);
        const bool chinese = LocalizationManager::GetInstance().LanguageNum() == 0;
        infoText = outfits::ConditionText(UnlockCondition, unlockValue, p, chinese);
    }
    if (progressV != -1) {
        goods::SetActive(progressBar.Get(), true);
        if (auto* bar = progressBar ? progressBar->GetComponent<engine::ProgressBar>() : nullptr)
            bar->SetValue(progressV);
        // Has to follow the bar's set-up: Unlock repaints the tile as HAVE, which hides the bar
        // again.
        if (progressV >= 1) Unlock();
    } else {
        goods::SetActive(progressBar.Get(), false);
    }
}

void OutfitsGoodsItem::SetFrame(const std::string& name) {
    goods::SetSprite(&gameObject(), name);
}

void OutfitsGoodsItem::SetIconColor(bool owned) {
    goods::SetColor(gunIcon.Get(), owned ? engine::Color::White() : goods::GRAY);
}

// The depth moves by a relative step, so asking twice for the same side must do nothing. Without
// the test, two selections would add 12 and one release would take back only 6.
void OutfitsGoodsItem::SetFront(bool front) {
    if (front == front_) return;
    front_ = front;
    goods::ShiftDepth(gameObject(), front ? FRONT_DEPTH : -FRONT_DEPTH);
}

void OutfitsGoodsItem::initState() {
    switch (BTN_STATE) {
        // The progress bar is left alone here, since initUnlockType and TestNew decide whether a
        // locked outfit shows it.
        case DataConfig::NO_HAVE:
            SetFrame("biankuanghui");
            SetIconColor(false);
            break;
        case DataConfig::HAVE:
            SetFrame("juesekuang_1");
            SetIconColor(true);
            goods::SetActive(progressBar.Get(), false);
            break;
        // The icon colour is not touched, so a locked outfit stays grey while selected. BTN_STATE
        // no longer tells whether it is owned, hence the frame is chosen from ShownState.
        case DataConfig::SELECT_HAVE:
            SetFrame(ShownState() != DataConfig::NO_HAVE ? "juesexuanzhong_1" : "juesehuidi_1");
            // Every selected tile wears the glow at once, not only those with a goal, so the
            // choice shows, and so does each frame of a random unlock's flash.
            if (selectFrame) selectFrame->SetLocalScale({1, 1, 1});
            break;
        case DataConfig::USE:
            SetFrame("juesexuanzhong_1");
            SetIconColor(true);
            goods::SetActive(progressBar.Get(), false);
            break;
        case DataConfig::EXPERIENCE: {
            SetFrame("juesexuanzhong_1");
            SetIconColor(true);
            goods::SetActive(progressBar.Get(), false);
            goods::SetActive(experienceTimeLabel.Get(), true);
            GameSave* save = GameSave::_instance.Get();
            // The cast below drops the fraction, so 59.9 is formatted as 59; without a save the
            // time is 0.
            const float left = save ? save->ExperienceOutfitsTime() : 0;
            goods::SetText(experienceTimeLabel.Get(), GameController::FormatTwoTime(static_cast<int>(left)));
            // The wardrobe finds the trial tile by this number in ExperienceOutfitsItem.
            if (OutfitsCtrl* wardrobe = Wardrobe()) {
                wardrobe->ExperienceOutfitsID = id;
                goods::SetActive(wardrobe->ExperienceBtn(), false);
            }
            break;
        }
        default:
            break;
    }
}

void OutfitsGoodsItem::TestNew() {
    OutfitsCtrl* wardrobe = Wardrobe();
    if (wardrobe && wardrobe->NewOutfitsID() == id) {
        goods::SetActive(progressBar.Get(), false);
        if (engine::GameObject* badge = newTag.Get()) {
            badge->SetActive(true);
            // One init can come through here twice, first from Unlock and then at its own end.
            // Ending the earlier pulse and resetting the scale lets the new one start from full
            // size, with no second tween on the badge.
            newPulse_.Kill();
            badge->SetLocalScale({1, 1, 1});
            newPulse_ = goods::PulseForever(*badge, 0.8f, 0.3f, engine::kDefaultEase);
        }
    } else {
        newPulse_.Kill();
        goods::SetActive(newTag.Get(), false);
    }
    goods::Localize(gameObject());
}

void OutfitsGoodsItem::CloseNew() {
    newPulse_.Kill();
    goods::SetActive(newTag.Get(), false);
    // During a draw the saved badge is the winner's, not shown yet: a tap must not take it away.
    if (OutfitsCtrl* wardrobe = Wardrobe(); wardrobe && !wardrobe->IsDrawing()) wardrobe->SetNewOutfitsID(-1);
}

// BTN_STATE and isUnLock stay as they were, so the tile still behaves as locked. awarded_ keeps
// the frame grey through ShownState and stops UnSelectSelf from writing NO_HAVE over the saved
// HAVE.
void OutfitsGoodsItem::Award() {
    awarded_ = true;
    if (GameSave* save = GameSave::_instance.Get()) save->SetOutfitsGoodsAData(id, DataConfig::HAVE);
    if (OutfitsCtrl* wardrobe = Wardrobe()) wardrobe->SetNewOutfitsID(id);
}

// Serves both a goal just reached and the reveal of an award. After Award the save and badge
// writes repeat values already there; for a goal they are the first.
void OutfitsGoodsItem::Unlock() {
    awarded_ = false;
    BTN_STATE = DataConfig::HAVE;
    isUnLock = true;
    if (GameSave* save = GameSave::_instance.Get()) save->SetOutfitsGoodsAData(id, DataConfig::HAVE);
    initState();
    // The number is set before TestNew, which compares it with id to decide whether to show the
    // badge.
    if (OutfitsCtrl* wardrobe = Wardrobe()) wardrobe->SetNewOutfitsID(id);
    TestNew();
}

void OutfitsGoodsItem::Use() {
    isUnLock = true;
    if (OutfitsCtrl* wardrobe = Wardrobe()) wardrobe->UnSelectOther();
    BTN_STATE = DataConfig::USE;
    initState();
    // UnSelectSelf writes HAVE for an owned tile, so USE is saved after UnSelectOther, where such
    // a write can no longer replace it.
    if (GameSave* save = GameSave::_instance.Get()) save->SetOutfitsGoodsAData(id, DataConfig::USE);
    if (GameController* gc = GameController::_instance.Get()) gc->SetOutfits(id);
    if (OutfitsCtrl* wardrobe = Wardrobe()) wardrobe->HideInfoLabel();
    SetFront(true);
}

// Unlike Use, this writes no outfit state to the save and leaves isUnLock alone, so updateState
// can later bring the tile back to what the save holds.
void OutfitsGoodsItem::Experience() {
    OutfitsCtrl* wardrobe = Wardrobe();
    if (wardrobe) wardrobe->UnSelectOther();
    BTN_STATE = DataConfig::EXPERIENCE;
    initState();
    if (GameController* gc = GameController::_instance.Get()) gc->SetOutfits(id);
    if (wardrobe) {
        wardrobe->HideInfoLabel();
        goods::SetActive(wardrobe->InfoLabel(), false);
        goods::SetActive(wardrobe->ExperienceBtn(), false);
        goods::SetActive(wardrobe->BuyBtn(), false);
    }
    SetFront(true);
}

// SELECT_HAVE stays on the tile and is not saved here. The save keeps the real state meanwhile,
// and UnSelectSelf relies on isUnLock to know which state to return to.
void OutfitsGoodsItem::SelectGoodsItem() {
    if (OutfitsCtrl* wardrobe = Wardrobe()) wardrobe->UnSelectOther();
    BTN_STATE = DataConfig::SELECT_HAVE;
    initState();
    SetFront(true);
}

void OutfitsGoodsItem::UnSelectSelf() {
    GameSave* save = GameSave::_instance.Get();
    // Must be read before BTN_STATE changes below, or the outfit worn last would be lost.
    if (BTN_STATE == DataConfig::USE && save) save->SetLastUseOutfitsID(id);
    if (isUnLock) {
        BTN_STATE = DataConfig::HAVE;
        if (save) save->SetOutfitsGoodsAData(id, DataConfig::HAVE);
    } else if (BTN_STATE != DataConfig::EXPERIENCE) {
        BTN_STATE = DataConfig::NO_HAVE;
        // An award already paid for stays in the save while the tile flashes.
        if (save && !awarded_) save->SetOutfitsGoodsAData(id, DataConfig::NO_HAVE);
    }
    initState();
    if (selectFrame) selectFrame->SetLocalScale({0, 0, 1});
    SetFront(false);
}

void OutfitsGoodsItem::OnClick() {
    goods::PlayClick();
    OutfitsCtrl* wardrobe = Wardrobe();
    if (wardrobe) wardrobe->SelectOutfitsItem = this;
    // The state is read once, before SelectGoodsItem changes it, so one tap on a locked tile
    // selects it and does not run on into the selected case.
    switch (BTN_STATE) {
        case DataConfig::NO_HAVE: {
            SelectGoodsItem();
            if (!wardrobe) break;
            if (UnlockCondition != static_cast<int>(Mode::Buy) || isUnLock) {
                goods::SetActive(wardrobe->BuyBtn(), false);
                // Outfits 1 to 18 show their goal and offer a trial, 45 to 54 show the goal, and
                // 19 to 44 show neither. So 18 still offers a trial and 19 does not.
                if (id <= 18) {
                    wardrobe->ShowInfoLabel(infoText);
                    wardrobe->ShowExperienceBtn();
                } else if (id >= 45) {
                    wardrobe->ShowInfoLabel(infoText);
                } else {
                    wardrobe->HideInfoLabel();
                    wardrobe->HideExperienceBtn();
                }
            } else {
                wardrobe->HideInfoLabel();
                goods::SetActive(wardrobe->ExperienceBtn(), false);
                wardrobe->OfferToBuy(*this);
            }
            break;
        }
        case DataConfig::HAVE:
            if (wardrobe) {
                goods::SetActive(wardrobe->InfoLabel(), false);
                goods::SetActive(wardrobe->ExperienceBtn(), false);
                goods::SetActive(wardrobe->BuyBtn(), false);
            }
            Use();
            break;
        case DataConfig::SELECT_HAVE:
            if (wardrobe) {
                goods::SetActive(wardrobe->InfoLabel(), false);
                goods::SetActive(wardrobe->ExperienceBtn(), false);
            }
            break;
        case DataConfig::EXPERIENCE:
            Experience();
            break;
        default:
            break;
    }
    CloseNew();
}

void OutfitsGoodsItem::Flash(float delay) {
    StartRoutine(FlashSteps(delay));
}

// With a delay of 0.6 the tile waits until t reaches 0.6, is selected again on each frame before
// 0.9, and is then released. A frame long enough to jump the whole span skips the selection, but
// the release still runs.
engine::Routine OutfitsGoodsItem::FlashSteps(float delay) {
    float t = 0;
    while (t < delay + 0.3f) {
        if (t >= delay) SelectGoodsItem();
        co_await engine::NextFrame{};
        t += engine().Time().DeltaTime();
    }
    UnSelectSelf();
}

}  // namespace game
