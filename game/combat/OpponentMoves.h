#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace game {

// What the enemy and the boss do alike with their bodies and guns: the aim
// and return fire, the kick of the gun, the gun dropped at death, colliders
// switched off. Each opponent passes its own numbers.

// The sign of the object's own x scale: +1 or -1.
float FacingOf(const engine::GameObject& opponent);

// The direct child with this tag, or null.
engine::GameObject* ChildTagged(const engine::GameObject& opponent, std::string_view tag);

// The turn, in degrees, that points the gun from `from` at `to`: the unsigned
// angle between the opponent's facing and the line to the target.
float AimTurn(engine::Vec3 facing, engine::Vec3 from, engine::Vec3 to);

// Levels the gun, turns it by `turn` over 0.3 s and fires, then turns it back
// over 0.1 s starting 1.5 s after the aim began, and calls `lowered`.
void AimAndFire(engine::GameObject& opponent, engine::GameObject& gun, float turn, std::function<void()> fire,
                std::function<void()> lowered);

// Whether the gunman is being knocked off the stairs (his hit reaction runs).
bool GunmanKnockedOff();

// Return fire for either opponent: its gun is up from the aim until it is
// lowered again, the shot goes at the end of the turn, and once the gun is
// down the turn goes back to the gunman unless he was knocked off.
template <class Opponent>
void ReturnFire(Opponent& opponent, engine::GameObject& gun, float turn) {
    opponent.isGunCollection = false;
    engine::Handle<Opponent> self(&opponent);
    AimAndFire(
        opponent.gameObject(), gun, turn,
        [self] {
            if (Opponent* o = self.Get()) o->shoot();
        },
        [self] {
            Opponent* o = self.Get();
            if (!o) return;
            o->isGunCollection = true;
            if (!GunmanKnockedOff()) o->StartAim();
        });
}

// An opponent's bullet from the muzzle, as gun `gunId`, flying 1000 along it in 0.8 s.
void FireOpponentBullet(engine::GameObject& muzzle, int gunId);

// The gun jumps back 10 along its barrel and returns in 0.15 s.
void KickGun(engine::GameObject& gun, float facing);

// The gun leaves the dead opponent: onto the play field, solid, falling with a push; gone after 5 s.
void DropGun(engine::GameObject& gun, engine::Vec3 push);

// Every box collider of the opponent and its children off, so later bullets pass.
void CancelBoxColliders(engine::GameObject& opponent);

}  // namespace game
