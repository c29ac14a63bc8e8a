/*
 * Plays the coin celebration as several tweens started together by StartAnima and then left to
 * run. PlayMain keeps the clock: its sequence swells the coin, holds, fades the whole panel and at
 * the end destroys the view's object. The pulse, the flash and the three blooms run beside it and
 * are timed to finish within its two seconds, so a change to one duration has to be checked
 * against the others.
 */
#include "game/ui/GainCoinEffectView.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace game {
namespace {

constexpr float COIN_BIG = 1.2f;
// Swell, hold and fade follow one another, and their sum, 0.3 + 1.2 + 0.5 = 2.0 s, must stay equal
// to LIFETIME.
constexpr float SWELL_SECONDS = 0.3f;
constexpr float HOLD_SECONDS = 1.2f;
constexpr float FADE_SECONDS = 0.5f;
// Five pulses of two 0.2 s halves also last 2.0 s, as long as the main sequence.
constexpr int PULSES = 5;
constexpr float PULSE_HALF_SECONDS = 0.2f;

// What fades a decoration: a panel fades all it holds, else its own picture.
engine::Component* FadeTarget(engine::GameObject& object) {
    if (auto* panel = object.GetComponent<engine::Panel>()) return panel;
    return object.GetComponent<engine::Widget>();
}

}  // namespace

void GainCoinEffectView::VisitFields(engine::FieldVisitor& v) {
    v("blackBg", blackBg);
    v("cyanBg", cyanBg);
    v("halo", halo);
    v("star", star);
    v("flood", flood);
    v("coin", coin);
    v("coinLabel", coinLabel);
}

void GainCoinEffectView::StartAnima(int coinNum) {
    if (engine::Label* label = coinLabel.Get()) label->SetText("+" + std::to_string(coinNum));
    PlayMain();
    PlayPulse();
    if (engine::GameObject* flash = cyanBg.Get()) {
        if (engine::Component* fade = FadeTarget(*flash)) engine::DoFade(*fade, 0, 0.3f);
    }
    // Each fade is over before the view goes: the star's at 0.7 + 0.7 = 1.4 s, the halo's at 1.0 +
    // 0.8 = 1.8 s and the flood's at 1.0 + 0.6 = 1.6 s.
    Bloom(star.Get(), 1.2f, 0.7f, 0.7f, 0.7f);
    Bloom(halo.Get(), 1.5f, 1.0f, 1.0f, 0.8f);
    Bloom(flood.Get(), 1.2f, 1.0f, 1.0f, 0.6f);
}

void GainCoinEffectView::PlayMain() {
    engine::TweenManager& tweens = engine().Tweens();
    const engine::ObjectId self = gameObject().Id();
    engine::Tween main = tweens.Sequence(self);
    if (engine::GameObject* c = coin.Get()) {
        main.Append(engine::DoScale(*c, COIN_BIG, SWELL_SECONDS));
    } else {
        // With no coin an empty interval takes the place of the swell, so the fade still begins at
        // 1.5 s.
        main.AppendInterval(SWELL_SECONDS);
    }
    main.AppendInterval(HOLD_SECONDS);
    // Without a panel the step changes nothing but still takes its time, and the view is destroyed
    // at the same moment.
    engine::Handle<engine::Panel> panel(GetComponent<engine::Panel>());
    main.Append(tweens
                    .FromTo(
                        self, 1, 0,
                        [panel](float alpha) {
                            if (engine::Panel* p = panel.Get()) p->alpha = alpha;
                        },
                        FADE_SECONDS)
                    .SetEase(engine::Ease::Linear));
    engine::Handle<engine::GameObject> view(&gameObject());
    engine::Engine* host = &engine();
    // The callback uses only what it captured and not this component, and the handle keeps it from
    // destroying a view that has already gone.
    main.OnComplete([view, host] {
        if (engine::GameObject* v = view.Get()) host->Destroy(*v);
    });
}

void GainCoinEffectView::PlayPulse() {
    engine::GameObject* c = coin.Get();
    if (!c) return;
    engine()
        .Tweens()
        .Sequence(c->Id())
        .Append(engine::DoScale(*c, 1.0f, PULSE_HALF_SECONDS))
        .Append(engine::DoScale(*c, COIN_BIG, PULSE_HALF_SECONDS))
        .SetLoops(PULSES, engine::LoopType::Restart);
}

void GainCoinEffectView::Bloom(engine::GameObject* decoration, float scale, float scaleSeconds, float fadeDelay,
                               float fadeSeconds) {
    if (!decoration) return;
    engine::DoScale(*decoration, scale, scaleSeconds);
    if (engine::Component* fade = FadeTarget(*decoration)) engine::DoFade(*fade, 0, fadeSeconds).SetDelay(fadeDelay);
}

}  // namespace game
