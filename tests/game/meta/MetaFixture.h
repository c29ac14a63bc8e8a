#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/config/GameSettings.h"
#include "game/data/SaveKeys.h"
#include "game/sdk/AdmobAudience.h"
#include "game/sdk/SDKCtrl.h"
#include "game/sdk/adnet/LocalAdNetwork.h"
#include "tests/game/PlayFixture.h"

namespace game::test {

// The game scene with quick local ads, scene paths to click and the saved
// level set before a reload.
class MetaTest : public PlayTest {
protected:
    static constexpr const char* kAdClose = "UINode/AdScreen/CloseBtn";
    static constexpr double kVideoSeconds = 1;

    explicit MetaTest(std::uint64_t seed = 7) : PlayTest(seed) {}

    // The saved level (and anything else set before), read by a fresh scene.
    void ReloadAtLevel(int level) {
        engine.Store().SetInt(SaveKeys::LEVEL, level);
        ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
        Frame();
    }

    // A facade whose videos load in 0.2 s, always fill and last kVideoSeconds.
    AdmobAudience& QuickAds() {
        SDKCtrl& sdk = *SDKCtrl::_instance;
        if (AudienceWork* made = sdk.audienceWork.Get()) engine.DestroyImmediate(made->gameObject());
        AdmobAudience& ads = AudienceWork::Create<AdmobAudience>(engine);
        sdk.audienceWork = &ads;
        AdSettings settings;
        settings.loadDelaySeconds = 0.2;
        settings.fillRate = 1;
        settings.videoSeconds = kVideoSeconds;
        settings.interstitialSeconds = kVideoSeconds;
        settings.interstitialSkipAfterSeconds = 0.5;
        ads.GetComponent<adnet::LocalAdNetwork>()->SetSettings(settings);
        ads.InitAudience();
        ads.PreloadReward();
        RunUnscaled(0.3);
        return ads;
    }
    // The video on show is watched to its end (or left early), then closed.
    void Video(bool toTheEnd) {
        RunUnscaled(toTheEnd ? kVideoSeconds + 0.1 : 0.3);
        Click(kAdClose);
        RunUnscaled(0.2);
    }
    void RunUnscaled(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) Frame();
    }

    void Click(const std::string& path) {
        engine.GetInput().QueueClick(path);
        Frame();
    }
    engine::GameObject* Object(const std::string& path) { return engine.FindObject(path); }
    // Shown on screen now: active all the way up and not on its way out.
    bool Live(const std::string& path) {
        engine::GameObject* o = Object(path);
        return o && o->ActiveInHierarchy() && !o->IsDestroyPending();
    }
    std::string Text(const std::string& path) {
        engine::GameObject* o = Object(path);
        auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : "";
    }
};

}  // namespace game::test
