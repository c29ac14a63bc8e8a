#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace game {

// The celebration of coins just added: a coin that swells and pulses amid a
// flash, a halo, stars and a burst of light, then the whole view fades out.
// It lives exactly LIFETIME seconds from StartAnima.
class GainCoinEffectView : public engine::Component {
public:
    static constexpr float LIFETIME = 2.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    void StartAnima(int coinNum);

    engine::Handle<engine::GameObject> blackBg;
    engine::Handle<engine::GameObject> cyanBg;
    engine::Handle<engine::GameObject> halo;
    engine::Handle<engine::GameObject> star;
    engine::Handle<engine::GameObject> flood;
    engine::Handle<engine::GameObject> coin;
    engine::Handle<engine::Label> coinLabel;

private:
    // Swell, hold, fade the view, go.
    void PlayMain();
    void PlayPulse();
    // Scales a decoration and, after `fadeDelay`, fades it out.
    static void Bloom(engine::GameObject* decoration, float scale, float scaleSeconds, float fadeDelay,
                      float fadeSeconds);
};

}  // namespace game
