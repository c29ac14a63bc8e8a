#pragma once
#include "engine/scene/Component.h"
#include "game/autoplay/AimTimer.h"

namespace engine {
class Engine;
}

namespace game {

// Script lines "tap head" and "tap wide": at the gunman's next aim, tap the
// moment the swing lines up with the opponent's head, or once the gun points
// well over it (a sure miss). Lets a fixed script hit and miss on purpose
// whatever the stairs look like.
class ScriptedShot : public engine::Component {
public:
    enum class Aim { Head, Wide };

    // Registers the two script commands.
    static void RegisterCommands(engine::Engine& engine);
    // Arms the next shot; one shooter per engine, kept through scene loads.
    static void Arm(engine::Engine& engine, Aim aim);

    void Update() override;

private:
    bool armed_ = false;
    Aim aim_ = Aim::Head;
    AimTimer timer_;
};

}  // namespace game
