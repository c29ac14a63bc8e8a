/*
 * Moves the gunman up a flight, throws him off when a bullet lands with no helmet left, and keeps
 * his rank badge current. UpTheSteps queues a tween whose end either calls ArriveAtTop, which
 * turns him and starts the next swing, or, once IsGameOver holds, goes on to the next level. HeHit
 * spends a helmet or starts HitJump, whose end opens the continue screen or ends the run;
 * PlayerContinue undoes that fall from the saved diePosition. The tween callbacks run long after
 * the calls that queue them, so they look their objects up again by handle or instance.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/combat/Boss.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/AchievementCtrl.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/run/Ornament.h"
#include "game/ui/ContinueCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// The x of the flight's last step piece, searching from its last child back.
float LastStepX(const engine::GameObject& flight) {
    for (int i = flight.ChildCount() - 1; i >= 0; --i) {
        const engine::GameObject* child = flight.Child(i);
        if (child->CompareTag("Steps")) return child->LocalPosition().x;
    }
    // With no child tagged "Steps" the walk target in UpTheSteps becomes -380 times the flight's
    // scale.
    return 0;
}

void FadeChildren(engine::GameObject* bar, float alpha, float duration) {
    // Fades the first two direct children at most, and skips one without a Widget; a third child
    // would keep its alpha.
    if (!bar) return;
    for (int i = 0; i < 2 && i < bar->ChildCount(); ++i) {
        engine::GameObject* child = bar->Child(i);
        if (auto* widget = child->GetComponent<engine::Widget>()) engine::DoFade(*widget, alpha, duration);
    }
}

}  // namespace

// The climb.

void GunController::UpTheSteps() {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* figure = player.Get();
    if (!gc || !figure) return;
    UIController* ui = UIController::_instance.Get();

    // A head hit on the boss is counted when the gunman climbs.
    if (Boss* b = gc->boss.Get(); b && b->IsHitHead()) {
        // Clearing the flag keeps one head hit from being counted again on the next climb.
        b->SetIsHitHead(false);
        gc->SetShootHeadNowNum(gc->ShootHeadNowNum() + 1);
        if (ui) ui->CreateHeadshotLabel();
    }

    isUpTheSteps = true;
    // Flight 0 has none below it, so the index never drops to -1 here.
    if (gc->currentStepsNum != 0) {
        if (engine::GameObject* below = gc->Flight(gc->currentStepsNum - 1)) {
            if (auto* ornament = below->GetComponentInChildren<Ornament>(true)) {
                if (auto* sprite = ornament->gameObject().GetComponentInChildren<engine::Sprite>(true))
                    sprite->depth = 10;
            }
        }
    }

    engine::GameObject* flight = gc->Flight(gc->currentStepsNum);
    const Map* map = flight ? flight->GetComponent<Map>() : nullptr;
    if (!map) {
        isUpTheSteps = false;
        return;
    }
    // Child positions are in the flight's own frame, so both the step's x and the 380 offset are
    // multiplied by its scale, which also carries the sign of a mirrored flight.
    const float fs = flight->LocalScale().x;
    const int n = map->stepsNum;
    const float s = Facing();
    const float x = LastStepX(*flight) * fs - 380 * fs;
    const engine::Vec3 start = figure->LocalPosition();
    const float rise = Map::STEP * static_cast<float>(n);

    // Walk to the foot of the steps, then one hop per step at 0.2 s each: with n = 4 that is 0.3 s
    // of walking and 0.8 s of hopping. The sideways distance equals the rise, turned by s. The
    // last leg is appended below, depending on whether the run goes on.
    engine::Tween climb = engine()
                              .Tweens()
                              .Sequence(figure->Id())
                              .Append(engine::DoLocalMoveX(*figure, x, 0.3f))
                              .Append(engine::DoLocalJump(*figure, {x + rise * s, start.y + rise, start.z}, 30, n,
                                                          0.2f * static_cast<float>(n)));
    PlayWalkSmokeAnima(n);

    engine::Handle<GunController> self(this);
    if (!gc->IsGameOver()) {
        climb.Append(engine::DoLocalMoveX(*figure, map->playShootX * s, 0.2f)).OnComplete([self] {
            if (GunController* gun = self.Get()) gun->ArriveAtTop();
        });
        return;
    }
    // The boss is dead: walk off through a door instead of aiming.
    climb.Append(engine::DoLocalMoveX(*figure, 430 * s, 2).SetEase(engine::Ease::Linear)).OnComplete([] {
        GameController* run = GameController::_instance.Get();
        if (!run) return;
        if (Boss* b = run->boss.Get(); b && b->IsFallDownTreasureBoxNow()) return;
        run->NextLevelGame();
    });
    // The door's slide is not part of the climb sequence: it starts at once and takes 0.5 s, so
    // the door is in place before the gunman's final walk. It comes in from 460 to 360 on the side
    // given by s, at the height where the climb ends.
    if (engine::GameObject* door = ui ? ui->CreateDoor() : nullptr) {
        door->SetLocalPosition({460 * s, start.y + rise, 0});
        engine::Vec3 scale = door->LocalScale();
        scale.x *= s;
        door->SetLocalScale(scale);
        engine::DoLocalMoveX(*door, 360 * s, 0.5f);
    }
}

void GunController::ArriveAtTop() {
    isUpTheSteps = false;
    if (engine::GameObject* figure = player.Get()) {
        engine::Vec3 scale = figure->LocalScale();
        scale.x = -scale.x;
        figure->SetLocalScale(scale);
    }
    // The badge turns too, so its text stays readable.
    if (engine::GameObject* bar = militaryRankBar.Get()) {
        engine::Vec3 scale = bar->LocalScale();
        scale.x = -scale.x;
        bar->SetLocalScale(scale);
    }
    // The swing starts only now, after the turn, so he aims from his new side.
    StartAim();
    GameController* gc = GameController::_instance.Get();
    if (gc) gc->ChangeStepsCollider();
    TestingAchievementUnlocked();
    if (gc) {
        if (OutfitsCtrl* outfits = gc->outfitsCtrl.Get()) outfits->TestingNewUnlockOutfits();
    }
}

void GunController::PlayWalkSmokeAnima(int _stepsNum) {
    StartRoutine(WalkSmokeRoutine(_stepsNum));
}

engine::Routine GunController::WalkSmokeRoutine(int stepsNum) {
    // The timer restarts from 0 at each puff and drops any surplus, so puffs are at least 0.2 s
    // apart and never two in a frame. With frames of 0.15 s the second frame reaches 0.3 and
    // puffs, giving one every 0.3 s.
    float t = 0;
    int puffs = 0;
    while (puffs < stepsNum) {
        co_await engine::NextFrame{};
        t += engine().Time().DeltaTime();
        if (t < 0.2f) continue;
        t = 0;
        // Counted even if the screen or the gunman is gone, so the routine still ends.
        ++puffs;
        UIController* ui = UIController::_instance.Get();
        if (ui && player) ui->CreateWalkSmokea(*player);
    }
}

// Hits on the gunman.

void GunController::HeHit() {
    // The count is read before it is lowered: with 2 helmets the hit leaves 1 and he stays, with 0
    // he is thrown off. The setter's lower bound turns the resulting -1 back into 0.
    const int count = PlayerHelmetNum();
    if (count == 0) HitJump();
    SetPlayerHelmetNum(count - 1);
}

void GunController::HitJump() {
    engine::GameObject* figure = player.Get();
    if (!figure) return;
    isHitJump = true;
    // Saved before the jump moves him, because PlayerContinue puts him back exactly here.
    diePosition = figure->LocalPosition();
    HideMilitaryRankBar();
    const float s = Facing();
    // From where the gun is, in the gunman's own frame of reference.
    engine::Vec3 from = figure->LocalPosition();
    if (engine::GameObject* holder = gun.Get()) {
        // The jump takes coordinates of the figure's parent, while the gun gives a world position,
        // hence the conversion. Without a parent the two frames are the same.
        const engine::GameObject* frame = figure->Parent();
        from = frame ? frame->InverseTransformPoint(holder->Position()) : holder->Position();
    }
    // One full added turn ends at the angle it began with, so PlayerContinue needs to restore only
    // the position.
    engine::DoRotate(*figure, 360 * s, 1, engine::RotateMode::Add);
    engine::DoLocalJump(*figure, from - engine::Vec3{400 * s, 800, 0}, 700, 1, 1.5f).OnComplete([] {
        GameSave* save = GameSave::_instance.Get();
        // A missing save counts as no revives used. Once the count reaches REVIVE_PLAYER_MAX the
        // continue screen is passed over and the run ends.
        const int used = save ? save->RevivePlayerNumOfInnings() : 0;
        if (used < DataConfig::REVIVE_PLAYER_MAX) {
            if (ContinueCtrl* screen = ContinueCtrl::_instance.Get()) screen->OpenView();
        } else if (GameController* run = GameController::_instance.Get()) {
            run->GameOver();
        }
    });
}

void GunController::PlayerContinue() {
    if (engine::GameObject* figure = player.Get()) figure->SetLocalPosition(diePosition);
    // Cleared before the swing starts, so the opponents' GunmanKnockedOff check no longer sees him
    // as fallen.
    isHitJump = false;
    StartAim();
    ShowMilitaryRankBar();
}

// The rank badge.

void GunController::RefreshMilitary() {
    engine::GameObject* bar = militaryRankBar.Get();
    if (!bar) return;
    // The rank counts from 0 and indexes the names directly, while the pictures count from 1: rank
    // 0 shows the first name with "junxian_1". A rank without a name gives an empty label.
    const int rank = GameSave::_instance ? GameSave::_instance->AchievementLevel() : 0;
    if (engine::GameObject* text = bar->Find("Label")) {
        if (auto* label = text->GetComponent<engine::Label>()) {
            label->SetText(DataConfig::Instance().achievementData.NameAt(static_cast<std::size_t>(rank)).value_or(""));
        }
    }
    if (engine::GameObject* badge = bar->Find("MilitaryRank")) {
        if (auto* sprite = badge->GetComponent<engine::Sprite>()) {
            sprite->SetSpriteName("junxian_" + std::to_string(rank + 1));
            sprite->MakePixelPerfect();
        }
        badge->SetLocalScale({0.1f, 0.1f, 1});
    }
}

void GunController::HideMilitaryRankBar() {
    FadeChildren(militaryRankBar.Get(), 0, 0.1f);
}

void GunController::ShowMilitaryRankBar() {
    FadeChildren(militaryRankBar.Get(), 1, 0.2f);
}

void GunController::TestingAchievementUnlocked() {
    AchievementCtrl* achievements = AchievementCtrl::_instance.Get();
    // The check runs only when the achievement controller exists, and the message appears only if
    // it reports something new.
    if (!achievements || !achievements->TestingNewAchievement()) return;
    if (UIController* ui = UIController::_instance.Get()) {
        ui->CreateMessageBtnBox(LocalizationManager::GetInstance().GetValue("ACHIEVEMENT UNLOCKED"));
    }
}

}  // namespace game
