/*
 * Destroys an object leaving its trigger area if it is tagged blood, Gun or Bullet; others are
 * left alone.
 */
#include "game/run/Register.h"

#include "engine/Engine.h"
#include "engine/physics2d/Collider2D.h"

namespace game {

void Register::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("blood") || object.CompareTag("Gun") || object.CompareTag("Bullet")) engine().Destroy(object);
}

}  // namespace game
