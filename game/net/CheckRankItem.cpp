/*
 * Fills the widgets of a ranking row and reads back what they show. The label helpers take a
 * handle and treat an empty one, or an object without a Label, as nothing to write and an empty
 * text to read. SetRank and SetPlace choose between trophy and number and both end in
 * SetPlaceText, which also sizes the text. The two derived rows add their own labels and hand the
 * shared fields to RankRow::VisitFields.
 */
#include "game/net/CheckRankItem.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "game/net/RankAchievementItem.h"
#include "game/sdk/FBUtil.h"

namespace game {
namespace {

// Null both for an empty handle and for an object that carries no Label, so callers need a single
// test.
engine::Label* LabelOf(const engine::Handle<engine::GameObject>& object) {
    return object.Get() ? object.Get()->GetComponent<engine::Label>() : nullptr;
}

void SetLabel(const engine::Handle<engine::GameObject>& object, const std::string& text) {
    if (engine::Label* label = LabelOf(object)) label->SetText(text);
}

// A missing label reads the same as an empty one.
std::string LabelText(const engine::Handle<engine::GameObject>& object) {
    const engine::Label* label = LabelOf(object);
    return label ? label->Text() : std::string();
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void RankRow::VisitFields(engine::FieldVisitor& v) {
    v("photo", photo);
    v("topNum", topNum);
    v("trophy", trophy);
    v("nickNameLabel", nickNameLabel);
}

void RankRow::SetPlaceText(const std::string& text) {
    engine::Label* label = LabelOf(topNum);
    if (!label) return;
    // Zero means not read yet. The template's size is kept once, before the first change, so
    // repeated calls do not shrink it: from 30 a two-line text gets 20, and gets 20 again next
    // time rather than 13.
    if (rankFontSize_ == 0) rankFontSize_ = label->fontSize;
    // Two lines of words take a smaller size than a number to stay clear of the picture.
    label->fontSize = text.find('\n') == std::string::npos ? rankFontSize_ : rankFontSize_ * 2 / 3;
    label->SetText(text);
}

void RankRow::SetRank(int rank) {
    // Places 1 to 3 show the trophy, while 4 and above, and also 0 or less, show the text label.
    const bool trophyShown = rank >= 1 && rank <= TROPHY_RANKS;
    Show(trophy, trophyShown);
    Show(topNum, !trophyShown);
    if (trophyShown) {
        if (auto* sprite = trophy.Get()->GetComponent<engine::Sprite>()) {
            // The number ends the sprite name, as in "trophy_2", and RankText later returns that
            // name.
            sprite->SetSpriteName("trophy_" + std::to_string(rank));
        }
    }
    // A place below 1 is no place: the player is not on the list (yet).
    SetPlaceText(rank >= 1 ? std::to_string(rank) : std::string(UNKNOWN_PLACE));
}

void RankRow::SetPlace(const std::string& text) {
    // The row may still show a trophy from an earlier SetRank, so both objects are switched here.
    Show(trophy, false);
    Show(topNum, true);
    SetPlaceText(text);
}

void RankRow::SetMarked(bool marked) {
    auto* background = gameObject().GetComponent<engine::Sprite>();
    // Marking a marked row again would save MARKED_COLOR as the colour to go back to. Without a
    // background marked_ stays as it was, so Marked() agrees with what is seen.
    if (!background || marked == marked_) return;
    if (marked) {
        unmarkedColor_ = background->GetColor();
        background->SetColor(MARKED_COLOR);
    } else {
        background->SetColor(unmarkedColor_);
    }
    marked_ = marked;
}

void RankRow::SetName(const std::string& name) {
    SetLabel(nickNameLabel, ShortName(name));
}

void RankRow::SetPhoto(const std::string& fbId, const std::string& seed) {
    engine::GameObject* object = photo.Get();
    auto* image = object ? object->GetComponent<engine::RawImage>() : nullptr;
    if (!image) return;
    // An id of one character counts as no id, just like an empty one.
    if (fbId.size() > 1) {
        FBUtil::Instance(engine()).GetUserPhoto(fbId, *image);
    } else {
        image->SetPicture(FBUtil::Avatar(seed));
    }
}

std::string RankRow::RankText() const {
    // The trophy's own active flag, set by SetRank and SetPlace, decides which text speaks for the
    // row. A trophy without a Sprite falls through to the number label.
    if (trophy.Get() && trophy.Get()->ActiveSelf()) {
        if (auto* sprite = trophy.Get()->GetComponent<engine::Sprite>()) return sprite->SpriteName();
    }
    return LabelText(topNum);
}

std::string RankRow::NameText() const {
    return LabelText(nickNameLabel);
}

std::string RankRow::ShortName(const std::string& name) {
    // Counted in characters, cut only between them (UTF-8).
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and belong to the character already
        // counted: in "é" (C3 A9) C3 counts and A9 is skipped.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        // Tested before counting, so i stands at the first byte of the 15th character. A name of
        // 14 characters comes back whole, one of 15 as its first 14 and "...".
        if (chars == NAME_CHARS_MAX) return name.substr(0, i) + "...";
        ++chars;
    }
    return name;
}

void CheckRankItem::VisitFields(engine::FieldVisitor& v) {
    RankRow::VisitFields(v);
    v("scoreLabel", scoreLabel);
}

void CheckRankItem::SetScore(int score) {
    SetLabel(scoreLabel, std::to_string(score));
}

std::string CheckRankItem::ScoreText() const {
    return LabelText(scoreLabel);
}

void RankAchievementItem::VisitFields(engine::FieldVisitor& v) {
    RankRow::VisitFields(v);
    v("achievementIcon", achievementIcon);
    v("achievementLabel", achievementLabel);
    v("pointLabel", pointLabel);
}

void RankAchievementItem::SetAchievement(int level, const std::string& rankText) {
    if (engine::GameObject* icon = achievementIcon.Get()) {
        // Levels count from 0 and the sprite names from 1, so level 0 shows "junxian_1". The label
        // below is set even when there is no icon.
        if (auto* sprite = icon->GetComponent<engine::Sprite>())
            sprite->SetSpriteName("junxian_" + std::to_string(level + 1));
    }
    SetLabel(achievementLabel, rankText);
}

void RankAchievementItem::SetPoints(int points) {
    SetLabel(pointLabel, std::to_string(points));
}

std::string RankAchievementItem::AchievementText() const {
    return LabelText(achievementLabel);
}

std::string RankAchievementItem::PointText() const {
    return LabelText(pointLabel);
}

}  // namespace game
