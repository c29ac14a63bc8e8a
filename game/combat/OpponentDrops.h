#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Random;
}

namespace game {

// The drops and gore that the enemy and the boss share. Each opponent keeps its
// own operations and numbers; these do the work with whatever it hands over.

// How one opponent bleeds: the particle or flash template and what each copy shows.
struct BloodLook {
    engine::TemplateRef prefab;
    std::string spriteName;
    engine::Color tint = engine::Color::White();
};

// A blood flash, from the opponent outwards.
struct FlashShape {
    float startScale = 1;
    float endScale = 2.5f;
    float destroyDelay = 0.3f;
};

// The pop-ups a box can open, by the name each opponent exposes them under.
inline constexpr const char* kOKHelmetPopUp = "ShowOKHelmetView";
inline constexpr const char* kHelmetPopUp = "ShowHelmetView";
inline constexpr const char* kGunPopUp = "ShowGunView";
// A box lands on the gunman this long before its pop-up opens.
inline constexpr float kPopUpDelay = 1.5f;

// Drops one coin worth `amount` at the opponent onto the play field, `offsetX`
// to the right, and hands it to its coin label. Null without a play field or coin.
engine::GameObject* PlaceCoin(engine::GameObject& opponent, const engine::TemplateRef& coinPrefab, int amount,
                              float offsetX = 0);

// The pop-up a random box would open at this draw, or null when none drops:
// the draw missed the rate, the level has had its boxes, the opponent already
// dropped one, or the box would be a gun and every gun is owned. Draws the
// gun index and the box's content, in that order, only when it gets that far.
const char* ChooseRandomBox(int ratePercent, float draw, bool alreadyDropped, engine::Random& random);

// A treasure box from the opponent that jumps onto the gunman; counted in the
// level's boxes and kept as the run's box. Null without a play field or box.
engine::GameObject* DropTreasureBox(engine::GameObject& opponent, const engine::TemplateRef& boxPrefab);

// The reward pop-ups. The gun one draws its gun afresh and falls back on the
// helmet when every gun is owned.
void OpenHelmetReward();
void OpenGunReward();

// One drop of blood flung from the opponent, on the play field.
engine::GameObject* SpurtBloodDrop(engine::GameObject& opponent, const BloodLook& look, engine::Random& random);
// `drops` drops, the first at once and one more every frame; it stops when the
// opponent is gone.
engine::Routine BloodSpurt(engine::Handle<engine::GameObject> opponent, BloodLook look, int drops);

// A flash of the opponent's colour that swells and fades where it was hit.
engine::GameObject* BloodFlash(engine::GameObject& opponent, const BloodLook& look, const FlashShape& shape);

}  // namespace game
