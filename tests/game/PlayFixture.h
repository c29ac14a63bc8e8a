#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/GameModule.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/ui/MessageBox.h"
#include "game/ui/TipBoxCtrl.h"

namespace game::test {

// The game scene "main" from the packaged assets, on an in-memory store (or
// the one given), driven frame by frame.
class PlayTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr const char* kStartButton = "UINode/StartView/BtnA/TapGameBtn";

    explicit PlayTest(std::uint64_t seed = 7, float frame = kFrame,
                      std::unique_ptr<engine::KeyValueStore> store = nullptr)
        : engine(Config(seed, std::move(store))), dt(frame) {
        RegisterGame(engine);
        engine.Service<engine::AudioSystem>().UseDummyDriver();
        EXPECT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
        Frame();
    }

    static engine::EngineConfig Config(std::uint64_t seed, std::unique_ptr<engine::KeyValueStore> store = nullptr) {
        engine::EngineConfig config;
        config.assetsDir = TARNWICK_ASSETS_DIR;
        config.seed = seed;
        config.store = std::move(store);
        return config;
    }

    GameController& Run() { return *GameController::_instance; }
    GunController& Gun() { return *GunController::_instance; }
    Enemy* Opponent() { return Run().enemy.Get(); }
    GameSave& Save() { return *GameSave::_instance; }
    double Now() const { return engine.Time().Time(); }

    void Frame() { engine.Frame(dt); }
    void RunFor(double seconds) {
        const double until = Now() + seconds - 1e-6;
        while (Now() < until) Frame();
    }
    // Frames until `done` holds; false if it has not after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double until = Now() + seconds;
        while (!done()) {
            if (Now() > until) return false;
            Frame();
        }
        return true;
    }

    void ClickStart() {
        engine.GetInput().QueueClick(kStartButton);
        Frame();
    }
    void Tap() {
        // A pop-up that just opened would take the tap; it is gone a frame after closing.
        if (DismissTipBoxes() > 0) Frame();
        engine.GetInput().QueueTap();
        Frame();
    }
    // The enemy's object, else the boss's; null with neither.
    engine::GameObject* OpponentObject() {
        if (Enemy* e = Opponent()) return &e->gameObject();
        if (Boss* b = Run().boss.Get()) return &b->gameObject();
        return nullptr;
    }
    bool OpponentGunDown() {
        if (Enemy* e = Opponent()) return e->isGunCollection;
        if (Boss* b = Run().boss.Get()) return b->isGunCollection;
        return false;
    }
    // Closes every reward pop-up the way its close button does (a dropped box
    // opens one, and it covers the play field until it is closed), and the
    // message box (a goal reached announces itself with one).
    int DismissTipBoxes() {
        int closed = 0;
        engine::GameObject* root = Run().UINode.Get();
        for (int i = 0; root && i < root->ChildCount(); ++i) {
            engine::GameObject* child = root->Child(i);
            if (child->IsDestroyPending()) continue;
            if (TipBoxCtrl* box = child->GetComponent<TipBoxCtrl>()) {
                box->onClickBrack();
                ++closed;
            } else if (MessageBox* message = child->GetComponent<MessageBox>()) {
                message->CloseView();
                ++closed;
            }
        }
        return closed;
    }
    bool WaitForAim() {
        return RunUntil([this] {
            DismissTipBoxes();
            return Gun().IsAiming() && OpponentGunDown();
        });
    }

    // Distance from a point to the line the next bullet would fly along.
    float MissDistance(engine::Vec3 target) {
        engine::GameObject& muzzle = *Gun().shootP;
        const engine::Vec3 a = muzzle.Position();
        const engine::Vec3 b = muzzle.TransformPoint({1000, 0, 0});
        const engine::Vec3 ab = b - a;
        const engine::Vec3 ap = target - a;
        const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        const engine::Vec3 off = ap - ab * t;
        return std::sqrt(off.x * off.x + off.y * off.y);
    }
    engine::Vec3 PartOf(const char* tag) {
        engine::GameObject* opponent = OpponentObject();
        for (int i = 0; opponent && i < opponent->ChildCount(); ++i) {
            if (opponent->Child(i)->CompareTag(tag)) return opponent->Child(i)->Position();
        }
        return {};
    }
    // Waits for the swing to line the shot up with the opponent's head, then taps.
    bool TapAtHead() {
        if (!WaitForAim()) return false;
        if (!RunUntil([this] { return MissDistance(PartOf("Head")) < 10; }, 5)) return false;
        Tap();
        return true;
    }
    // Waits for the gun to point well above the opponent, then taps.
    bool TapWide() {
        if (!WaitForAim()) return false;
        if (!RunUntil([this] { return Gun().CurrentElevation() > Gun().Angle() - 3; }, 5)) return false;
        EXPECT_GT(MissDistance(PartOf("Head")), 80);
        Tap();
        return true;
    }

    engine::Engine engine;
    float dt;
};

}  // namespace game::test
