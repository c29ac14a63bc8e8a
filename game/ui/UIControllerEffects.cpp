/*
 * Spawns the passing effects of play: muzzle fire, wall chips, dust, shells, doors, the speech
 * bubble and the head-shot flash. Most go through Spawn, which may return null, so a missing
 * template or play field costs the effect and nothing else. Effects that must not follow their
 * source are spawned under it to take its place, then handed to the play field. Removal is by a
 * delayed Destroy or a tween's completion where one is set here. The head-shot flash is instead
 * one lasting object, switched on and off.
 */
#include <memory>

#include "engine/Engine.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/Viewport.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/LocalizationManager.h"
#include "game/run/GameController.h"
#include "game/run/MyFollowTarget.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Looks through the children as well, since a template may keep its picture below the root. Null
// when there is none, which callers check before fading.
engine::Widget* WidgetOf(engine::GameObject& object) {
    return object.GetComponentInChildren<engine::Widget>(true);
}

// The gunman's facing: his figure's local x scale.
float GunmanFacing() {
    // The gun controller's figure is asked first, then the run controller's; with neither, 1
    // stands for an unmirrored figure. Callers multiply x offsets and forces by the result, so a
    // negative scale mirrors them.
    if (GunController* gun = GunController::_instance.Get(); gun && gun->player) return gun->player->LocalScale().x;
    if (GameController* gc = GameController::_instance.Get(); gc && gc->player) return gc->player->LocalScale().x;
    return 1;
}

}  // namespace

// Muzzle fire.

void UIController::CreateFireAnima(Boss& gc) {
    MuzzleFire(gc.gun.Get(), gc.shootP.Get(), gc.gameObject().LocalScale().x, -1);
}

void UIController::CreateFireAnima(Enemy& gc) {
    MuzzleFire(gc.gun.Get(), gc.shootP.Get(), gc.gameObject().LocalScale().x, -1);
}

void UIController::CreateFireAnima(GunController& gc) {
    // The facing is on the player's figure, not on the gun controller's own object as with the
    // boss and enemies.
    const float s = gc.player ? gc.player->LocalScale().x : 1;
    MuzzleFire(gc.gun.Get(), gc.shootP.Get(), s, 1);
}

// Four independent effects, each skipped on its own if its template is missing. They start under
// the muzzle and move to the play field, so a gun that turns or goes away afterwards does not take
// them along.
void UIController::MuzzleFire(engine::GameObject* gun, engine::GameObject* muzzle, float s, float away) {
    engine::GameObject* field = PlayField();
    if (!gun || !muzzle || !field) return;
    auto& rng = engine().Rng();
    const engine::Vec3 right = gun->Right();
    const float dx = right.x;
    const float dy = right.y;
    const float a = static_cast<float>(rng.Range(50, 70));

    if (engine::GameObject* puff = Spawn(smoke, muzzle)) {
        puff->SetParent(field, true);
        const float k = rng.Range(0.5f, 1.0f);
        puff->SetLocalScale({k, k, k});
        if (engine::Widget* widget = WidgetOf(*puff)) {
            // Each puff starts at its own density, chosen when the fade begins.
            engine::Handle<engine::Widget> w(widget);
            // Both callbacks share this float: the first picks the starting alpha, the second
            // fades from it to 0. It lives on the heap because the tween outlasts this call, and
            // the handle covers a widget destroyed meanwhile.
            auto from = std::make_shared<float>(1.0f);
            engine().Tweens().Custom(
                widget->Id(), [w, from] { *from = w ? w->engine().Rng().Range(0.5f, 1.0f) : 1.0f; },
                [w, from](float t) {
                    if (w) w->SetAlpha(engine::Lerp(*from, 0.0f, t));
                },
                0.45f);
        }
        // Read after the change of parent, because the move below runs in the play field's space.
        // With a = 60, a level barrel (dx 1, dy 0), s = 1 and away = -1, the puff drifts 60 to the
        // left and up to 30 up or down; s = -1 sends it right.
        const engine::Vec3 p = puff->LocalPosition();
        const float r = rng.Range(-1.0f, 1.0f);
        const engine::Vec3 end{p.x + away * a * dx * s, p.y + away * a * dy * s + 30 * r, 0};
        engine::DoLocalMove(*puff, end, 0.45f).OnComplete(Destroyer(*puff));
    }

    if (engine::GameObject* flash = Spawn(fireEffectsPrf, muzzle)) {
        const engine::Vec3 p = flash->LocalPosition();
        // The vertical nudge is dy alone: the flame hugs the barrel.
        flash->SetLocalPosition(p + engine::Vec3{p.x + 30 * dx, p.y + dy, 0});
        if (engine::Widget* widget = WidgetOf(*flash)) FadeFromTo(*widget, 1, 0, 0.15f);
        // The nudge above is in the muzzle's units and so comes before the handover; the scale
        // below is read after it, in the field's units.
        flash->SetParent(field, true);
        engine::DoScale(*flash, flash->LocalScale() * 1.5f, 0.15f).SetEase(engine::Ease::Linear);
        // Leaves 0.1 s after the 0.15 s fade and growth have ended.
        engine().Destroy(*flash, 0.25f);
    }

    if (engine::GameObject* spark = Spawn(fireLight2EffectsPrf, muzzle)) {
        spark->SetParent(field, true);
        engine().Destroy(*spark, 0.05f);
    }

    if (engine::GameObject* glow = Spawn(fireLight1EffectsPrf, muzzle)) {
        glow->SetParent(field, true);
        if (engine::Widget* widget = WidgetOf(*glow)) FadeFromTo(*widget, 1, 0, 0.25f);
        engine::DoScale(*glow, glow->LocalScale() * 1.5f, 0.25f).OnComplete(Destroyer(*glow));
    }
}

// Debris, smoke, dust, shells.

void UIController::CreateWallSustEffect(engine::Vec3 p) {
    StartRoutine(WallSustEffect(p));
}

engine::Routine UIController::WallSustEffect(engine::Vec3 p) {
    // Used only before the first wait, so the pointer is never held across frames.
    const GunController* gunman = GunController::_instance.Get();
    // A spread gun strikes with many bullets at once: fewer chips each.
    const int n = gunman && gunman->gunData.shootBuLLetsNum > 1 ? 2 : engine().Rng().Range(5, 8);
    for (int i = 0; i < n; ++i) {
        // One body per frame.
        if (i > 0) co_await engine::NextFrame{};
        // Fetched anew for each chip, since the controller may be gone after a frame's wait; the
        // routine then ends early.
        GameController* gc = GameController::_instance.Get();
        engine::GameObject* piece = gc ? Spawn(wallSustPrf, &gc->gameObject()) : nullptr;
        if (!piece) co_return;
        // Halfway between white and the map's colour, so chips match the stairs but stay lighter.
        if (auto* sprite = piece->GetComponentInChildren<engine::Sprite>(true))
            sprite->SetColor(engine::Color::Lerp(engine::Color::White(), gc->GetMapColor(), 0.5f));
        piece->SetLocalScale({0.6f, 0.6f, 0.6f});
        const float s = GunmanFacing();
        // p.x is measured along the facing: p.x = 200 lands at 180 for s = 1 and at -180 for s =
        // -1, 20 short of the hit point.
        piece->SetLocalPosition({s * p.x - 20 * s, p.y + 60, 0});
        if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
            auto& rng = engine().Rng();
            const float u = rng.Range(0.5f, 1.0f);
            const float v = rng.Range(0.5f, 1.0f);
            // Thrown back against the facing and upwards: for s = 1, x lies between -40 and -20
            // and y between 60 and 120.
            body->AddForce({-40 * u * s, 120 * v, 0});
        }
        engine().Destroy(*piece, 5);
    }
}

void UIController::CreateWalkSmokea(engine::GameObject& p) {
    engine::GameObject* field = PlayField();
    // The field is checked before spawning, so no puff is left hanging on the walker.
    engine::GameObject* puff = field ? Spawn(walkSmokePrf, &p) : nullptr;
    if (!puff) return;
    puff->SetParent(field, true);
    engine().Destroy(*puff, 0.5f);
}

engine::GameObject* UIController::CreateGroundDust(engine::GameObject& bossP) {
    engine::GameObject* dust = Spawn(groundDustPrf, PlayField());
    // The boss's local position is used unconverted, which puts the dust 20 above it only while
    // the boss is also a direct child of the play field.
    if (dust) dust->SetLocalPosition(bossP.LocalPosition() + engine::Vec3{0, 20, 0});
    return dust;
}

engine::GameObject* UIController::CreateBulletShell(engine::GameObject& taget) {
    return Spawn(bulletShellPrf, &taget);
}

// Doors.

engine::GameObject* UIController::CreateDoor() {
    // No removal is scheduled here, unlike the red door, which goes after 3 s.
    return Spawn(doorPrf, PlayField());
}

engine::GameObject* UIController::CreateRedDoor() {
    engine::GameObject* door = Spawn(doorPrf, PlayField());
    if (!door) return nullptr;
    if (auto* sprite = door->GetComponentInChildren<engine::Sprite>(true)) sprite->SetColor({1, 0, 0, 1});
    engine().Destroy(*door, 3);
    return door;
}

// The boss's speech bubble.

namespace {

// Moves a picture's object sideways until the picture lies within the
// screen, with a small margin: a speaker near the edge has his bubble beside
// him rather than off the screen.
void KeepOnScreen(engine::GameObject& object, const engine::Sprite& picture) {
    constexpr float kMargin = 8;
    engine::Engine& engine = object.GetEngine();
    // Measured in the design space, whose x runs from minus to plus half the design width, so
    // parents' scales and mirroring are already counted.
    const engine::Rect seen = picture.LocalRect().Transformed(engine::StateOf(engine, picture.gameObject()).toDesign);
    const float left = -engine::kDesignWidth / 2 + kMargin, right = engine::kDesignWidth / 2 - kMargin;
    float dx = 0;
    if (seen.x < left) dx = left - seen.x;
    // Tested second, so a picture too wide for both margins is aligned to the right one.
    if (seen.Right() > right) dx = right - seen.Right();
    if (dx == 0 || !object.Parent()) return;
    // The shift in the design space, in the parent's own units (it may be scaled or mirrored).
    const engine::Affine2D toParent = engine::StateOf(engine, *object.Parent()).toDesign.Inverse();
    // Subtracting the mapped origin drops the parent's translation and leaves a pure direction.
    // Under a parent mirrored with x scale -1, a shift of 30 to the right becomes -30 in local x.
    const engine::Vec2 shift = toParent.Apply({dx, 0}) - toParent.Apply({0, 0});
    object.SetLocalPosition(object.LocalPosition() + engine::Vec3{shift.x, shift.y, 0});
}

}  // namespace

engine::GameObject* UIController::CreateDialogBar(engine::GameObject& taget) {
    engine::GameObject* bar = Spawn(dialogBarPrf, &taget);
    if (!bar) return nullptr;
    const engine::Vec3 ts = taget.LocalScale();
    engine::GameObject* label = bar->Find("Label");
    engine::GameObject* bg = bar->Find("DialogBG");
    if (label) {
        if (auto* text = label->GetComponent<engine::Label>())
            text->SetText(LocalizationManager::GetInstance().GetDialogValue());
        label->SetLocalPosition({-10 * ts.x, 10, 0});
    }
    // The bubble's tail points back at the speaker whichever way he faces.
    if (bg) bg->SetLocalScale({-ts.x, ts.y, ts.z});
    // Under a mirrored speaker the bar mirrors back, so its text reads forwards.
    if (ts.x < 0) {
        const engine::Vec3 bs = bar->LocalScale();
        bar->SetLocalScale({ts.x, bs.y, bs.z});
    }
    const auto* bgSprite = bg ? bg->GetComponent<engine::Sprite>() : nullptr;
    const float w = bgSprite ? bgSprite->Size().x : 0;
    // In the speaker's own units: a background 200 wide moves the bar by -100, which a mirrored
    // speaker turns to the other side. Without a background sprite only the lift of 125 applies.
    bar->SetLocalPosition(bar->LocalPosition() + engine::Vec3{-w / 2, 125, 0});
    // Comes after every change of scale and position, because it measures where the bubble has
    // ended up.
    if (bgSprite) KeepOnScreen(*bar, *bgSprite);
    engine().Destroy(*bar, 2);
    return bar;
}

// The head-shot flash.

void UIController::ShowLightning() {
    // The shake does not depend on the flash: without a "Lightning" object the camera still
    // shakes. If no follow instance is registered, the component is looked up on the camera's
    // object.
    MyFollowTarget* follow = MyFollowTarget::_instance.Get();
    engine::GameObject* camera = UILayer();
    if (!follow && camera) follow = camera->GetComponent<MyFollowTarget>();
    if (follow) follow->ShakeCamera();

    // Looked up once and kept in the handle; the search repeats only while the handle is empty.
    if (!lightning && camera) lightning = camera->Find("Lightning");
    engine::GameObject* flash = lightning.Get();
    if (!flash) return;
    flash->SetActive(true);
    engine::Widget* widget = flash->GetComponent<engine::Widget>();
    if (!widget) return;
    // A new flash restarts the fade; the old one must not switch it off early.
    lightningFade_.Kill();
    widget->SetAlpha(0.5f);
    // The completion holds a handle rather than the pointer, as the object may be destroyed during
    // the 0.2 s fade.
    engine::Handle<engine::GameObject> h(flash);
    lightningFade_ = FadeFromTo(*widget, 0.5f, 0, 0.2f).SetEase(engine::Ease::Linear).SetLoops(1).OnComplete([h] {
        if (engine::GameObject* o = h.Get()) o->SetActive(false);
    });
}

}  // namespace game
