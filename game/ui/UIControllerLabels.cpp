#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "game/data/DataConfig.h"
#include "game/data/LocalizationManager.h"
#include "game/run/GameController.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Label templates may carry a dark copy of the text on a child named "Shadow"
// so the numbers read over any level colour; it shows the same text but keeps
// its own colour.
bool IsShadow(const engine::Label& label) {
    return label.gameObject().Name() == "Shadow";
}

void SetText(engine::GameObject& object, const std::string& text) {
    for (auto* label : object.GetComponentsInChildren<engine::Label>(true)) label->SetText(text);
}

void SetTint(engine::GameObject& object, engine::Color color) {
    for (auto* label : object.GetComponentsInChildren<engine::Label>(true)) {
        if (!IsShadow(*label)) label->SetColor(color);
    }
}

// A shadow fades in proportion, so it never grows darker than it was made.
void Fade(engine::GameObject& object, float alpha, float duration, float delay) {
    for (auto* label : object.GetComponentsInChildren<engine::Label>(true)) {
        const float end = IsShadow(*label) ? alpha * label->Alpha() : alpha;
        engine::DoFade(*label, end, duration).SetDelay(delay);
    }
}

// Moves the object up by `dy` over `duration`, on top of whatever else moves it.
engine::Tween RiseBy(engine::GameObject& object, float dy, float duration) {
    engine::Handle<engine::GameObject> h(&object);
    auto done = std::make_shared<float>(0.0f);
    return object.GetEngine().Tweens().Custom(
        object.Id(), [done] { *done = 0; },
        [h, done, dy](float t) {
            engine::GameObject* o = h.Get();
            if (!o) return;
            engine::Vec3 p = o->LocalPosition();
            p.y += dy * t - *done;
            *done = dy * t;
            o->SetLocalPosition(p);
        },
        duration);
}

}  // namespace

void UIController::CreateScoreLabel(int _score, bool isHaed) {
    engine::GameObject* label = Spawn(scoreLabelPrf, UILayer());
    if (!label) return;
    SetText(*label, "+ " + std::to_string(_score));
    SetTint(*label, isHaed ? engine::Color{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1} : engine::Color::White());
    RiseBy(*label, 100, 0.6f).OnComplete(Destroyer(*label));
    Fade(*label, 0, 0.3f, 0.3f);
}

engine::GameObject* UIController::CreateHeadshotLabel() {
    engine::GameObject* label = Spawn(headshotLabelPrf, UILayer());
    if (!label) return nullptr;
    std::string text = LocalizationManager::GetInstance().GetValue("headshot");
    // From the second head hit of the load on, the streak is shown.
    if (GameController* gc = GameController::_instance.Get(); gc && gc->ShootHeadNowNum() > 1)
        text += "x" + std::to_string(gc->ShootHeadNowNum());
    SetText(*label, text);
    label->SetLocalScale({0.8f, 0.8f, 0.8f});
    engine::DoScale(*label, 1.2f, 1.3f).OnComplete(Destroyer(*label));
    Fade(*label, 0, 0.7f, 0.6f);
    return label;
}

engine::GameObject* UIController::CreateHurtLabel(int hurtNum, engine::GameObject& taget) {
    return HurtLabel(hurtNum, taget, engine::Color::White());
}

engine::GameObject* UIController::CreateHHurtLabel(int hurtNum, engine::GameObject& taget) {
    return HurtLabel(hurtNum, taget, DataConfig::HexToColor("ffec4eff"));
}

engine::GameObject* UIController::HurtLabel(int hurtNum, engine::GameObject& taget, engine::Color color) {
    engine::GameObject* label = Spawn(hurtLabelPrf, PlayField());
    if (!label) return nullptr;
    // Beside the boss on the side it faces: its speech bubble stands over the other side.
    const float facing = taget.LocalScale().x < 0 ? -1.0f : 1.0f;
    label->SetLocalPosition(taget.LocalPosition() + engine::Vec3{HURT_LABEL_ASIDE * facing, 0, 0});
    SetText(*label, "-" + std::to_string(hurtNum));
    SetTint(*label, color);
    // A pop: it swells, then settles back while it is already on its way out.
    engine::Handle<engine::GameObject> h(label);
    engine::DoScale(*label, 1.5f, 0.7f).OnComplete([h] {
        if (engine::GameObject* o = h.Get()) engine::DoScale(*o, 1.0f, 0.2f);
    });
    RiseBy(*label, 100, 0.7f).OnComplete(Destroyer(*label));
    Fade(*label, 0, 0.7f, 0);
    return label;
}

void UIController::CreateCoinLabelPrf(int _coin, engine::GameObject& taget) {
    // The coin is credited whether or not its label can be shown.
    StartRoutine(WaitAddCoin(_coin));
    engine::Handle<engine::GameObject> coin(&taget);
    engine::GameObject* label = Spawn(coinLabelPrf, &taget);
    taget.SetLocalScale({1, 1, 1});
    if (!label) {
        engine().Destroy(taget, 2);
        return;
    }
    SetText(*label, "+ " + std::to_string(_coin) + "G");
    // Coins dropped together (a boss's death) lie a few units apart: their
    // labels climb a step each so that every one reads.
    if (engine().FrameCount() != coinLabelFrame_) {
        coinLabelFrame_ = engine().FrameCount();
        coinLabelsInFrame_ = 0;
    }
    label->SetLocalPosition(label->LocalPosition() + engine::Vec3{0, COIN_LABEL_STEP * coinLabelsInFrame_++, 0});
    engine::Handle<engine::GameObject> h(label);
    RiseBy(*label, 100, 1).SetDelay(1).OnComplete([h, coin] {
        if (engine::GameObject* o = h.Get()) o->GetEngine().Destroy(*o);
        if (engine::GameObject* o = coin.Get()) o->GetEngine().Destroy(*o);
    });
    // The coin fades away under its label, which stays fully opaque.
    Fade(*label, 1, 0.5f, 1);
    if (auto* picture = taget.GetComponent<engine::Widget>()) engine::DoFade(*picture, 0, 0.5f).SetDelay(1);
}

engine::Routine UIController::WaitAddCoin(int _coin) {
    co_await engine::WaitSeconds{1};
    if (GameController* gc = GameController::_instance.Get()) gc->AddCoin(_coin);
}

}  // namespace game
