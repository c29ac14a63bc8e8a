/*
 * Loads the next scene in the background and holds it back until a smoothed progress value and the
 * warm-up are both finished. Start opens the load, a routine polls it into target, and Update
 * moves value towards target, steps the warm-up and redraws the bar and percentage.
 */
#include "game/ui/Loading.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Warmup.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "game/data/Extensions.h"
#include "game/net/RequestSigner.h"

namespace game {

void Loading::Start() {
    engine::Log::Info("开始LoadScene");
    op = engine().Scenes().LoadSceneAsync(NEXT_SCENE);
    // Held back before the first poll, so that a quick load cannot switch scenes by itself; Update
    // lifts this later.
    op->SetAllowSceneActivation(false);
    startFrame_ = engine().FrameCount();
    value = 0;
    StartRoutine(LoadScene());
}

engine::Routine Loading::LoadScene() {
    if (engine::GameObject* glass = hourglass.Get()) {
        engine::DoLocalRotate(*glass, engine::Vec3{0, 0, 360}, TURN_SECONDS, engine::RotateMode::Add)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    } else {
        engine::Log::Warning("Loading: no hourglass to spin");
    }
    while (true) {
        target = op->Progress();
        // The held load stops short of 1, and value would settle at 0.9, below CAUGHT_UP, so the
        // target is raised to 1 here.
        if (target >= LOADED) {
            target = 1;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void Loading::Update() {
    if (!op) return;
    engine::Warmup& warmup = engine().Service<engine::Warmup>();
    // Listing the files and setting the readers to work is milliseconds the
    // first frame does not need: it shows the loading screen first.
    if (engine().FrameCount() > startFrame_) warmup.Begin();
    warmup.Step();
    if (!signingReady_ && warmup.Done()) {
        // Runs once, ahead of the activation check below, so the setup is paid before the scene
        // can come in.
        signingReady_ = true;
        engine().Timed("warm-up request signing", [] {
            RequestSigner::HmacSha256("", "");
            Extensions::GetMD5WithString("");
        });
    }
    // The share of the gap closed per frame grows with dtimer: none on the first Update, 4% after
    // 2 s. At 60 frames a second an instant load passes 0.99 after roughly 2.8 s.
    value = std::lerp(value, target, std::clamp(dtimer * CATCH_UP_PER_SECOND, 0.0f, 1.0f));
    dtimer += engine().Time().DeltaTime();
    if (value > CAUGHT_UP && warmup.Done()) {
        value = 1;
        op->SetAllowSceneActivation(true);
    }
    ShowProgress();
}

void Loading::ShowProgress() {
    const float shown = ShownProgress();
    if (engine::GameObject* object = bar.Get()) {
        if (auto* progressBar = object->GetComponent<engine::ProgressBar>()) progressBar->SetValue(shown);
    }
    if (engine::GameObject* object = percentLabel.Get()) {
        if (auto* label = object->GetComponent<engine::Label>())
            label->SetText(std::to_string(static_cast<int>(std::lround(shown * 100))) + "%");
    }
}

float Loading::ShownProgress() const {
    // The slower of the two shows: value 0.8 with the warm-up at 0.5 gives 50%.
    return std::min(value, engine().Service<engine::Warmup>().Progress());
}

}  // namespace game
