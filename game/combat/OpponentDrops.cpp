/*
 * Makes what an opponent leaves behind, namely coins, treasure boxes and blood, and opens the
 * reward views. ChooseRandomBox only decides and returns a pop-up name; DropTreasureBox makes and
 * counts the box, and the two Open functions show the reward as separate steps. Copies end up
 * under the GameController's object, which also keeps the box count and the current box, while
 * GameSave tells which gun is still to be won.
 */
#include "game/combat/OpponentDrops.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Sprite.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Blood drops leave from about the opponent's chest.
constexpr engine::Vec3 kSpurtFrom{0, 50, 0};
constexpr float kDropScale = 0.6f;
constexpr float kDropLife = 5;
// The box lands just above the gunman's feet.
constexpr engine::Vec3 kBoxLanding{0, 20, 0};
constexpr float kBoxJumpPower = 60;
// Three hops share the 0.6 s, about 0.2 s each.
constexpr int kBoxHops = 3;
constexpr float kBoxJumpTime = 0.6f;
constexpr float kFlashTime = 0.4f;

engine::GameObject* PlayField() {
    GameController* gc = GameController::_instance.Get();
    return gc ? &gc->gameObject() : nullptr;
}

engine::Sprite* SpriteOf(engine::GameObject& object) {
    return object.GetComponentInChildren<engine::Sprite>(true);
}

// The copies show the opponent's own colour; the template stays as it is.
void Dress(engine::GameObject& object, const BloodLook& look) {
    if (engine::Sprite* sprite = SpriteOf(object)) {
        sprite->SetSpriteName(look.spriteName);
        sprite->SetColor(look.tint);
    }
}

// A copy made at the opponent (so it starts where the opponent is, turned as
// it is) and then handed to the play field, so that it stays when the
// opponent falls or is removed.
engine::GameObject* SpawnAtOpponent(engine::GameObject& opponent, const engine::TemplateRef& prefab) {
    engine::GameObject* field = PlayField();
    // Checked before the copy is made, so no copy is left hanging on the opponent for want of a
    // play field.
    if (!field) return nullptr;
    engine::GameObject* made = opponent.GetEngine().Instantiate(prefab, &opponent);
    if (!made) return nullptr;
    made->SetParent(field, true);
    return made;
}

float FacingOf(const engine::GameObject& object) {
    return object.LocalScale().x < 0 ? -1.0f : 1.0f;
}

}  // namespace

engine::GameObject* PlaceCoin(engine::GameObject& opponent, const engine::TemplateRef& coinPrefab, int amount,
                              float offsetX) {
    engine::GameObject* coin = SpawnAtOpponent(opponent, coinPrefab);
    if (!coin) return nullptr;
    const engine::Sprite* sprite = SpriteOf(*coin);
    // Lifts the coin by half its picture's height: a sprite 60 high moves it up 30. Without a
    // sprite it is not lifted. The offset is in play-field units, since the coin has already
    // changed parent.
    const float half = sprite ? sprite->Size().y * 0.5f : 0;
    coin->SetLocalPosition(coin->LocalPosition() + engine::Vec3{offsetX, half, 0});
    if (UIController* ui = UIController::_instance.Get()) ui->CreateCoinLabelPrf(amount, *coin);
    return coin;
}

const char* ChooseRandomBox(int ratePercent, float draw, bool alreadyDropped, engine::Random& random) {
    GameController* gc = GameController::_instance.Get();
    GameSave* save = GameSave::_instance.Get();
    if (!gc || !save) return nullptr;
    // The rate is a percentage and the draw a fraction: at 25 a draw of 0.25 still drops a box and
    // 0.26 does not.
    if (draw > static_cast<float>(ratePercent) / 100.0f) return nullptr;
    if (gc->BoxNum() >= DataConfig::BOX_MAX || alreadyDropped) return nullptr;

    // Both lookups are made even when the result is a helmet. Moving one behind a condition would
    // change the order of draws, and with it the outcome of a seeded run.
    const int gunID = save->GetNoHaveGunID();
    const bool gunBox = DataConfig::RandomBox(save->GainHelmetNumOfInnings(), random) == DataConfig::BOX_GUN;
    GunController* gunman = GunController::_instance.Get();
    // A full helmet count turns a helmet box into a gun box. Without a gunman the count is taken
    // as not full.
    const bool helmetsFull = gunman && gunman->PlayerHelmetNum() >= DataConfig::HELMET_MAX;
    if (!gunBox && !helmetsFull) return kHelmetPopUp;
    // A gun box with nothing left to give is no box at all.
    return gunID == -1 ? nullptr : kGunPopUp;
}

engine::GameObject* DropTreasureBox(engine::GameObject& opponent, const engine::TemplateRef& boxPrefab) {
    GameController* gc = GameController::_instance.Get();
    if (!gc) return nullptr;
    gc->SetBoxNum(gc->BoxNum() + 1);
    engine::GameObject* box = SpawnAtOpponent(opponent, boxPrefab);
    if (!box) return nullptr;
    gc->box = box;
    // Without a player the box hops on the spot and settles 20 above where it appeared.
    const engine::Vec3 landing = (gc->player ? gc->player->LocalPosition() : box->LocalPosition()) + kBoxLanding;
    engine::DoLocalJump(*box, landing, kBoxJumpPower, kBoxHops, kBoxJumpTime);
    return box;
}

void OpenHelmetReward() {
    UIController* ui = UIController::_instance.Get();
    if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowHelmetView(false);
}

void OpenGunReward() {
    GameSave* save = GameSave::_instance.Get();
    // A missing save is treated like a full collection, so the player still gets the helmet view.
    const int gunID = save ? save->GetNoHaveGunID() : -1;
    if (gunID == -1) {
        OpenHelmetReward();
        return;
    }
    UIController* ui = UIController::_instance.Get();
    if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowGunView(gunID, false);
}

engine::GameObject* SpurtBloodDrop(engine::GameObject& opponent, const BloodLook& look, engine::Random& random) {
    engine::GameObject* field = PlayField();
    if (!field) return nullptr;
    engine::Engine& engine = opponent.GetEngine();
    // Made directly under the play field, unlike the coin, box and flash, so it takes on neither
    // the opponent's turn nor its scale.
    engine::GameObject* drop = engine.Instantiate(look.prefab, field);
    if (!drop) return nullptr;
    Dress(*drop, look);
    GameController::TestOutMaxGrainList(*drop);
    drop->SetLocalScale({kDropScale, kDropScale, kDropScale});
    drop->SetLocalPosition(opponent.LocalPosition() + kSpurtFrom);
    // The sideways force lies between 20 and 40 and the upward one between 64 and 80. With a =
    // 0.5, b = 0.8 and a facing of 1 the push is (-20, 64).
    const float a = random.Range(0.5f, 1.0f);
    const float b = random.Range(0.8f, 1.0f);
    // Out the way the opponent faces (its pictures face -x), and up.
    if (auto* body = drop->GetComponent<engine::Rigidbody2D>())
        body->AddForce({a * -40 * FacingOf(opponent), b * 80, 0});
    engine.Destroy(*drop, kDropLife);
    return drop;
}

engine::Routine BloodSpurt(engine::Handle<engine::GameObject> opponent, BloodLook look, int drops) {
    while (drops > 0) {
        // Looked up afresh on every pass, because the opponent may be destroyed between frames.
        // The look is held by value for the same reason: the caller's copy may be gone by then.
        engine::GameObject* from = opponent.Get();
        if (!from) co_return;
        SpurtBloodDrop(*from, look, from->GetEngine().Rng());
        // Tested before the wait, so the routine ends in the same frame as its last drop.
        if (--drops == 0) co_return;
        co_await engine::NextFrame{};
    }
}

engine::GameObject* BloodFlash(engine::GameObject& opponent, const BloodLook& look, const FlashShape& shape) {
    engine::GameObject* flash = SpawnAtOpponent(opponent, look.prefab);
    if (!flash) return nullptr;
    Dress(*flash, look);
    flash->SetLocalScale({shape.startScale, shape.startScale, 1});
    engine::Handle<engine::GameObject> handle(flash);
    const float delay = shape.destroyDelay;
    // Swelling and fading run side by side for 0.4 s, and the removal delay starts only after
    // that. With the default delay of 0.3 the flash is gone after about 0.7 s.
    engine::DoScale(*flash, engine::Vec3{shape.endScale, shape.endScale, 1}, kFlashTime).OnComplete([handle, delay] {
        if (engine::GameObject* f = handle.Get()) f->GetEngine().Destroy(*f, delay);
    });
    if (engine::Sprite* sprite = SpriteOf(*flash)) engine::DoFade(*sprite, 0, kFlashTime);
    return flash;
}

}  // namespace game
