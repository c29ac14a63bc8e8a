/*
 * Plays the help screen's looping demonstration of a shot. StartAnima resets the puppets and
 * swings the gun, ShowClickAnima presses the hand, StartShoot fires, and EnemyJump throws the
 * enemy off and schedules StartAnima again. The steps follow each other through Invoke by name,
 * using the names exposed in Awake, so a renamed step must change in both places. One round takes
 * 1.5 + 0.16 + 1 + 0.5 = 3.16 seconds.
 */
#include "game/ui/HelpCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LocalizeLabels.h"
#include "engine/ui/Sprite.h"
#include "game/data/LocalizationManager.h"
#include "game/run/GameController.h"

namespace game {
namespace {

// Null when the puppet, its "AngleView" or the sprite is absent; callers then go on without the
// sector.
engine::Sprite* SectorOf(engine::GameObject* puppet) {
    engine::GameObject* sector = puppet ? puppet->Find("AngleView") : nullptr;
    return sector ? sector->GetComponent<engine::Sprite>() : nullptr;
}

}  // namespace

void HelpCtrl::Awake() {
    ClaimInstance(_instance, this);
    engine::GameObject& self = gameObject();
    view = self.Find("HelpView");
    playerNPC = self.Find("HelpView/PlayerNPC");
    enemyNPC = self.Find("HelpView/EnemyNPC");
    bullet = self.Find("HelpView/PlayerNPC/GunP/Gun/shootP/bullet");
    hand = self.Find("HelpView/Hand");
    Expose("OpenHelpView", [this] { OpenHelpView(); });
    Expose("CloseHelpView", [this] { CloseHelpView(); });
    Expose("StartAnima", [this] { StartAnima(); });
    Expose("ShowClickAnima", [this] { ShowClickAnima(); });
    Expose("StartShoot", [this] { StartShoot(); });
    Expose("EnemyJump", [this] { EnemyJump(); });
}

void HelpCtrl::OpenHelpView() {
    if (view) view->SetActive(true);
    if (GameController* gc = GameController::_instance.Get(); gc && gc->gameView) gc->gameView->SetActive(false);
    StartAnima();
    if (view) {
        auto& texts = LocalizationManager::GetInstance();
        engine::LocalizeLabels(*view, [&texts](const std::string& text) { return texts.GetValue(text); });
    }
}

void HelpCtrl::CloseHelpView() {
    if (GameController* gc = GameController::_instance.Get(); gc && gc->gameView) gc->gameView->SetActive(true);
    if (view) view->SetActive(false);
}

void HelpCtrl::FadeEnemy(float alpha) {
    engine::GameObject* puppet = enemyNPC.Get();
    if (!puppet) return;
    for (const char* part : {"Gun", "EnemyIcon"}) {
        engine::GameObject* object = puppet->Find(part);
        if (auto* sprite = object ? object->GetComponent<engine::Sprite>() : nullptr)
            engine::DoFade(*sprite, alpha, 0.3f);
    }
}

void HelpCtrl::StartAnima() {
    // Both swings loop without end, so they must be killed before the reset below or they would go
    // on writing over it.
    gunRoT.Kill();
    sightRoT.Kill();
    engine::GameObject* pivot = playerNPC ? playerNPC->Find("GunP") : nullptr;
    engine::Sprite* sector = SectorOf(playerNPC.Get());
    if (pivot) pivot->SetRotation(0);
    if (sector) sector->SetFillAmount(0);
    if (engine::GameObject* puppet = enemyNPC.Get()) {
        // EnemyJump leaves the puppet 70 to the right and 100 lower, at (204.7, 49.5); without
        // this each round would start from there.
        puppet->SetLocalPosition({134.7f, 149.5f, 0});
        puppet->SetRotation(0);
    }
    if (hand) engine::DoScale(*hand, 1.0f, 0.2f);
    FadeEnemy(1);

    // A puppet mirrored by a negative x scale swings with the opposite sign; the sector's fill is
    // an amount and takes none.
    const float s = playerNPC && playerNPC->LocalScale().x < 0 ? -1.0f : 1.0f;
    const float seconds = SwingSeconds();
    if (pivot) {
        gunRoT = engine::DoLocalRotate(*pivot, s * angle, seconds)
                     .SetEase(engine::Ease::InQuad)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (sector) {
        // The loop may outlive the sprite, so it holds a handle and looks it up at each step. Fill
        // 1 stands for 90 degrees, and time, ease and loop match the gun's, which keeps the two in
        // step.
        engine::Handle<engine::Sprite> handle(sector);
        sightRoT = engine()
                       .Tweens()
                       .FromTo(
                           sector->Id(), 0.0f, angle / 90,
                           [handle](float fill) {
                               if (auto* sprite = handle.Get()) sprite->SetFillAmount(fill);
                           },
                           seconds)
                       .SetEase(engine::Ease::InQuad)
                       .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // The press takes 0.2 seconds, so it ends at 1.5, just as the shot is fired.
    Invoke("ShowClickAnima", 1.3f);
    Invoke("StartShoot", 1.5f);
}

void HelpCtrl::ShowClickAnima() {
    if (hand) engine::DoScale(*hand, 0.8f, 0.2f);
}

void HelpCtrl::StartShoot() {
    gunRoT.Kill();
    sightRoT.Kill();
    if (engine::GameObject* shot = bullet.Get()) {
        // The bullet hangs below the gun's pivot, so its local x axis follows the angle at which
        // the swing was stopped.
        shot->SetLocalPosition({0, 0, 0});
        shot->SetActive(true);
        engine::DoLocalMoveX(*shot, 800, 0.8f);
    }
    Invoke("EnemyJump", 0.16f);
}

void HelpCtrl::EnemyJump() {
    if (bullet) bullet->SetActive(false);
    engine::GameObject* puppet = enemyNPC.Get();
    // Without an enemy the demonstration ends here, since only the jump's completion starts the
    // next round.
    if (!puppet) return;
    engine::Handle<HelpCtrl> self(this);
    engine::DoLocalJump(*puppet, puppet->LocalPosition() + engine::Vec3{70, -100, 0}, 100, 1, 1).OnComplete([self] {
        HelpCtrl* help = self.Get();
        if (!help) return;
        help->FadeEnemy(0);
        help->Invoke("StartAnima", 0.5f);
    });
    // One full turn and a quarter. It ends 1.3 seconds after the jump began, before StartAnima
    // sets the rotation back at 1.5.
    engine::DoLocalRotate(*puppet, -450, 1, engine::RotateMode::Add).SetDelay(0.3f);
}

}  // namespace game
