/*
 * Fires a single tap at a chosen moment of the gunman's swing. A script command arms the one
 * shared component, and its Update then waits for a gun that is aiming at a live opponent. Once
 * the head lines up, or the gun nears the top of its swing, it queues the tap and disarms itself.
 */
#include "game/autoplay/ScriptedShot.h"

#include "engine/Engine.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/combat/GunController.h"
#include "game/run/GameController.h"

namespace game {
namespace {

constexpr const char* kHolder = "ScriptedShot";
// Degrees below the top of the swing at which a wide shot goes.
constexpr float kWideMargin = 3;

}  // namespace

void ScriptedShot::RegisterCommands(engine::Engine& engine) {
    auto& commands = engine.Scripting();
    commands.Register("tap head", engine::ScriptCommands::NoArguments(),
                      [](engine::Engine& e, std::string_view) { Arm(e, Aim::Head); });
    commands.Register("tap wide", engine::ScriptCommands::NoArguments(),
                      [](engine::Engine& e, std::string_view) { Arm(e, Aim::Wide); });
}

void ScriptedShot::Arm(engine::Engine& engine, Aim aim) {
    engine::GameObject* holder = engine.FindObject(kHolder);
    if (!holder) {
        holder = &engine.CreateObject(kHolder);
        engine.DontDestroyOnLoad(*holder);
    }
    auto* shot = holder->GetComponent<ScriptedShot>();
    // Arming again before the tap replaces the earlier aim; requests do not queue up.
    if (!shot) shot = &holder->AddComponent<ScriptedShot>();
    shot->armed_ = true;
    shot->aim_ = aim;
    shot->timer_.Reset();
}

void ScriptedShot::Update() {
    if (!armed_) return;
    GameController* game = GameController::_instance.Get();
    GunController* gun = GunController::_instance.Get();
    if (!game || !gun || !gun->IsAiming() || !game->OpponentGunLowered() || !AutoPlayer::LiveOpponent(*game)) {
        // Timing gathered in a broken-off aim must not carry into the next one; the shot stays
        // armed.
        timer_.Reset();
        return;
    }
    bool tap = false;
    if (aim_ == Aim::Wide) {
        // With an Angle() of 60, the tap goes once the elevation passes 57.
        tap = gun->CurrentElevation() > gun->Angle() - kWideMargin;
    } else if (auto error = AutoPlayer::AimError(*game, *gun)) {
        tap = timer_.ShouldTap(*error);
    }
    if (!tap) return;
    engine().GetInput().QueueTap();
    armed_ = false;
}

}  // namespace game
