#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// A shop-like pager: three pages of 400 units under a clipping panel.
class ScrollTest : public EngineTest {
protected:
    ScrollTest() {
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.AddComponent<Camera>();
        GameObject& holder = engine.CreateObject("ScrollViewP", &engine.CreateObject("UINode", &cam));
        GameObject& object = engine.CreateObject("ScrollView", &holder);
        auto& panel = object.AddComponent<Panel>();
        panel.clipping = true;
        panel.clipSize = {400, 600, 0};
        auto& grid = object.AddComponent<Grid>();
        grid.cellWidth = 400;
        for (int i = 0; i < 3; ++i) engine.CreateObject("Page" + std::to_string(i), &object);
        view = &object.AddComponent<ScrollView>();
        Frames(1);
    }

    // Drags from the centre by dx, in steps of `step` units per frame, then releases.
    void Drag(float dx, float step) {
        Input& input = engine.GetInput();
        Vec3 p{0, 0, 0};
        input.QueuePointerDown(p);
        Frames(1);
        const int steps = static_cast<int>(std::abs(dx) / step);
        for (int i = 0; i < steps; ++i) {
            p.x += dx < 0 ? -step : step;
            input.QueuePointerMove(p);
            Frames(1);
        }
        input.QueuePointerUp(p);
        Frames(1);
    }
    float X() const { return view->gameObject().LocalPosition().x; }

    ScrollView* view;
};

TEST_F(ScrollTest, ReleaseSnapsToTheNearestPageAfterTheGlide) {
    struct Case {
        float drag, step;
        int page;
    };
    const Case cases[] = {
        {-150, 2, 0},    // slow and short: back to the first page
        {-250, 2, 1},    // past half a page
        {-100, 50, 1},   // short but fast: momentum carries it on
        {-1500, 20, 2},  // beyond the last page: the last
        {300, 10, 0},    // before the first: the first
    };
    for (const auto& c : cases) {
        view->GoToPage(0, true);
        Drag(c.drag, c.step);
        EXPECT_EQ(view->CurrentPage(), c.page) << c.drag << " by " << c.step;
        RunFor(2);
        EXPECT_FALSE(view->IsMoving());
        EXPECT_FLOAT_EQ(X(), -400.0f * c.page) << c.drag << " by " << c.step;
        EXPECT_EQ(view->CurrentPage(), c.page);
    }
}

TEST_F(ScrollTest, AQueuedDragMovesOnceAFrameAndTurnsThePage) {
    engine.GetInput().QueueDrag({100, 0, 0}, {-200, 0, 0}, 0.25f);
    Frames(2);
    EXPECT_TRUE(view->IsDragging());
    EXPECT_LT(X(), 0);
    EXPECT_GT(X(), -300);
    RunFor(0.3);
    EXPECT_FALSE(view->IsDragging());
    EXPECT_TRUE(engine.GetInput().PointerReleasedThisFrame() || !engine.GetInput().PointerHeld());
    RunFor(2);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(X(), -400);
}

TEST_F(ScrollTest, PagesCanBeChosenAndTheClipStaysOnScreen) {
    view->GoToPage(2);
    RunFor(2);
    EXPECT_FLOAT_EQ(X(), -800);
    EXPECT_EQ(view->CurrentPage(), 2);
    // The panel's clip window moved against the content: it still shows the same screen area.
    EXPECT_FLOAT_EQ(view->GetComponent<Panel>()->clipCenter.x, 800);
    view->GoToPage(7, true);
    EXPECT_EQ(view->CurrentPage(), 2) << "clamped";
    view->GoToPage(1, true);
    EXPECT_FLOAT_EQ(X(), -400);
    // A press stops a spring where it is.
    view->GoToPage(0);
    Frames(2);
    engine.GetInput().QueuePointerDown({0, 0, 0});
    Frames(1);
    const float stopped = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), stopped);
    EXPECT_LT(stopped, 0);
    EXPECT_GT(stopped, -400);
}

TEST_F(ScrollTest, DragsOutsideTheViewDoNotMoveIt) {
    Drag(-250, 5);
    EXPECT_EQ(view->CurrentPage(), 1);
    view->GoToPage(0, true);
    Input& input = engine.GetInput();
    input.QueuePointerDown({0, 500, 0});  // above the 600-high view
    input.QueuePointerMove({-300, 500, 0});
    input.QueuePointerUp({-300, 500, 0});
    RunFor(1);
    EXPECT_FLOAT_EQ(X(), 0);
}

}  // namespace
}  // namespace engine::test
