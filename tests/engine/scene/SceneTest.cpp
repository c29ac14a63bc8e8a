/*
 * Drives scene loading through a whole engine: a deferred load, immediate loads that work or fail,
 * a background load held back on purpose, and a click that reaches a button by its object path.
 * The expected object names come from the scene data, so the two change together. Deferred loads
 * and queued clicks take effect inside a frame, which is why checks stand on both sides of
 * Frame().
 */
#include "engine/scene/SceneManager.h"
#include "engine/ui/Clickable.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

TEST_F(EngineTest, LoadingASceneReplacesEverythingButTheObjectsKeptThroughLoads) {
    GameObject& resident = engine.CreateObject("Resident");
    engine.DontDestroyOnLoad(resident);
    GameObject& temporary = engine.CreateObject("temporary");
    auto& probe = temporary.AddComponent<Probe>();
    // Asked after the load instead of `temporary`, a reference that dangles once the object is
    // destroyed.
    Handle<GameObject> temporaryHandle(&temporary);
    int destroys = 0;
    probe.Expose("x", [] {});
    // Counts into a variable of the test, because the component is gone by the time the count is
    // read.
    struct Counter : Component {
        int* count;
        void OnDestroy() override { ++*count; }
    };
    temporary.AddComponent<Counter>().count = &destroys;

    engine.Scenes().LoadScene("first");
    EXPECT_TRUE(temporaryHandle.IsAlive()) << "the load waits for the end of the frame";
    engine.Frame(1.0f / 60);

    EXPECT_FALSE(temporaryHandle.IsAlive());
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "first");
    EXPECT_NE(engine.FindObject("Resident"), nullptr);
    GameObject* controller = engine.FindObject("Controller");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetComponent<Probe>()->muzzle.Get(), engine.FindObject("Main Camera/UINode"));
}

TEST_F(EngineTest, AMissingOrBrokenSceneLeavesTheCurrentSceneAsItIs) {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("first"));
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    EXPECT_FALSE(engine.Scenes().LoadSceneNow("nowhere"));
    EXPECT_NE(engine.FindObject("Controller"), nullptr);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "first");
}

// Loading a scene gathers its templates first; one that contains itself must
// end that walk with an error as building would, not run out of stack.
TEST_F(EngineTest, ASceneWithATemplateThatContainsItselfIsRefused) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
    EXPECT_FALSE(engine.Scenes().LoadSceneNow("selfnested"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("contains itself"), std::string::npos) << errors[0];
}

TEST_F(EngineTest, ABackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("second"));
    auto load = engine.Scenes().LoadSceneAsync("first");
    // Set before the first frame, so the load cannot activate early.
    load->SetAllowSceneActivation(false);
    Frames(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_NE(engine.FindObject("Second"), nullptr) << "the old scene runs on meanwhile";

    load->SetAllowSceneActivation(true);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(engine.FindObject("Second"), nullptr);
    EXPECT_NE(engine.FindObject("Controller"), nullptr);
}

TEST_F(EngineTest, AButtonRunsItsActionListWhenClickedThroughItsPath) {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("first"));
    auto* controller = engine.FindObject("Controller")->GetComponent<Probe>();
    int clicks = 0;
    // The button's action list finds this callback by its exposed name.
    controller->Expose("Clicked", [&] { ++clicks; });
    engine.GetInput().QueueClick("UINode/StartView/BtnA/TapGameBtn");
    engine.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);

    // Hides a parent, not the button itself: an inactive ancestor must be enough to stop the
    // click, so the count stays at 1.
    engine.FindObject("UINode/StartView")->SetActive(false);
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    engine.GetInput().QueueClick("UINode/StartView/BtnA/TapGameBtn");
    engine.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1) << "a hidden button takes no clicks";
}

}  // namespace
}  // namespace engine::test
