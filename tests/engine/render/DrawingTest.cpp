/*
 * Checks the picture the renderer makes of a whole scene: placing, drawing order, scrolling, panel
 * alpha and clipping, letterboxing, and when drawing or text rendering happens at all. Most tests
 * build objects in the fixture's engine, take a Shot() and probe pixels; the last two read the
 * renderer's counters, which depend on the order of the draws before them. Objects made under ui
 * belong to the camera's interface layer, those without a parent to the play field.
 */
#include <gtest/gtest.h>

#include "engine/render/TextCache.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Panel.h"
#include "tests/engine/render/DrawFixture.h"

namespace engine::test {
namespace {

TEST_F(DrawTest, ScreenshotShowsTheSceneAsAPlayerSeesIt) {
    camera->backgroundColor = {0, 0, 0.5f, 1};
    Box("Red", {-200, 300}, 100, 100, {1, 0, 0, 1});
    Box("Green", {200, -300}, 60, 40, {0, 1, 0, 1}, 0, ui);
    GameObject& text = engine.CreateObject("Title", ui);
    text.SetLocalPosition({0, 500});
    auto& label = text.AddComponent<Label>();
    label.SetText("TARNWICK [ffe935]5[-]\n第 5 关");
    label.fontSize = 60;
    label.color = Color::White();

    const Image image = Shot();
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    EXPECT_TRUE(Near(At(image, 0, 0), 0, 0, 128)) << "background";
    EXPECT_TRUE(Near(At(image, -200, 300), 255, 0, 0));
    // A 100-unit box reaches 50 from its centre, so 45 must be inside and 55 outside; together
    // they pin the edge to within a few pixels.
    EXPECT_TRUE(Near(At(image, -200 + 45, 300 - 45), 255, 0, 0)) << "inside the corner";
    EXPECT_TRUE(Near(At(image, -200 + 55, 300), 0, 0, 128)) << "just outside";
    EXPECT_TRUE(Near(At(image, 200, -300), 0, 255, 0));
    // The label: white, gold and (from the CJK font) more white pixels in its box.
    const Vec2 size = label.TextSize();
    EXPECT_GT(size.x, 200);
    EXPECT_GT(size.y, 100) << "two lines";
    int white = 0, gold = 0;
    for (int y = static_cast<int>(500 - size.y / 2); y < 500 + size.y / 2; ++y) {
        for (int x = static_cast<int>(-size.x / 2); x < size.x / 2; ++x) {
            auto p = At(image, static_cast<float>(x), static_cast<float>(y));
            // White and gold differ by only 22 in green but by 202 in blue, so even with a
            // tolerance of 30 no pixel counts as both.
            white += Near(p, 255, 255, 255, 30);
            gold += Near(p, 255, 233, 53, 30);
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(gold, 50);
}

TEST_F(DrawTest, DepthOrdersDrawingAndTiesGoToTheLaterCreated) {
    // Created first but deeper: drawn on top.
    Box("Top", {0, 0}, 100, 100, {1, 0, 0, 1}, 5);
    // Created later than the red box, so it would cover it if depth did not come before creation
    // order.
    Box("Bottom", {0, 0}, 200, 200, {0, 1, 0, 1}, -3);
    // Equal depths: the later one on top.
    Box("First", {-200, 0}, 100, 100, {0, 0, 1, 1}, 1);
    // Half as wide as the first, so x = -240 still shows the blue one beneath it while the centre
    // shows yellow.
    Box("Second", {-200, 0}, 50, 50, {1, 1, 0, 1}, 1);
    // The UI layer lies above the play field whatever the depths.
    Box("Field", {200, 0}, 100, 100, {1, 0, 0, 1}, 4000);
    Box("Ui", {200, 0}, 40, 40, {1, 1, 1, 1}, -100, ui);

    const Image image = Shot();
    EXPECT_TRUE(Near(At(image, 0, 0), 255, 0, 0));
    EXPECT_TRUE(Near(At(image, 80, 0), 0, 255, 0));
    EXPECT_TRUE(Near(At(image, -200, 0), 255, 255, 0));
    EXPECT_TRUE(Near(At(image, -240, 0), 0, 0, 255));
    EXPECT_TRUE(Near(At(image, 200, 0), 255, 255, 255));
    EXPECT_TRUE(Near(At(image, 240, 0), 255, 0, 0));
}

TEST_F(DrawTest, TheCameraRigScrollsThePlayFieldButNotTheUi) {
    GameObject& rig = engine.CreateObject("Rig");
    // The ui object hangs under the camera, so raising the rig moves both together and the
    // interface keeps its place in the picture. The field box stays in the world and appears at
    // 500 - 400 = 100.
    camera->gameObject().SetParent(&rig, false);
    Box("Field", {0, 500}, 40, 40, {1, 0, 0, 1});
    Box("Ui", {0, -500}, 40, 40, {0, 1, 0, 1}, 0, ui);
    rig.SetLocalPosition({0, 400});

    const Image image = Shot();
    EXPECT_TRUE(Near(At(image, 0, 100), 255, 0, 0)) << "the field moved down by the rig's rise";
    EXPECT_TRUE(Near(At(image, 0, 500), 0, 0, 0));
    EXPECT_TRUE(Near(At(image, 0, -500), 0, 255, 0)) << "the UI stays";
}

TEST_F(DrawTest, PanelsMultiplyAlphaAndClip) {
    GameObject& group = engine.CreateObject("Group", ui);
    auto& panel = group.AddComponent<Panel>();
    auto& inner = Box("Inner", {0, 0}, 200, 100, {1, 1, 1, 1}, 0, &group);
    panel.alpha = 0.5f;
    inner.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.25f);
    // DoFade works on panels and widgets alike.
    DoFade(panel, 1, 0.5f);
    // Runs longer than the fade of 0.5, so the panel has reached its final alpha; the sprite's own
    // 0.5 is then all that dims it.
    RunFor(1);
    EXPECT_FLOAT_EQ(panel.alpha, 1);
    EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.5f);

    panel.clipping = true;
    // The clip spans -100 to 0 across, while the sprite spans -100 to 100. The probe at x = 50 is
    // thus on the sprite and can be black only through clipping.
    panel.clipCenter = {-50, 0, 0};
    panel.clipSize = {100, 100, 0};
    const Image image = Shot();
    EXPECT_TRUE(Near(At(image, -50, 0), 128, 128, 128, 10)) << "half white over black";
    EXPECT_TRUE(Near(At(image, 50, 0), 0, 0, 0)) << "clipped away";
}

TEST_F(DrawTest, TheDesignAreaIsLetterboxedOnWideTargets) {
    // Replaces the fixture's target of 720 x 1280. The height decides the scale, 640 / 1280, and
    // the area of 360 pixels is centred between columns 320 and 680.
    ASSERT_TRUE(AttachOffscreenDrawing(engine, 1000, 640));  // scale 0.5, design area 360 wide
    camera->backgroundColor = {0, 0, 1, 1};
    Box("Wide", {0, 0}, 2000, 100, {1, 0, 0, 1});
    const Image image = Shot();
    ASSERT_EQ(image.width, 1000);
    // Raw pixel positions, since the fixture's At() assumes a picture of 720 x 1280. At half scale
    // the box would be 1000 pixels wide and fill the row, so the black points at 100 and 900 show
    // it being cut off.
    EXPECT_TRUE(Near(image.At(500, 320), 255, 0, 0));
    EXPECT_TRUE(Near(image.At(500, 100), 0, 0, 255)) << "background inside";
    EXPECT_TRUE(Near(image.At(100, 320), 0, 0, 0)) << "bar: nothing drawn there";
    EXPECT_TRUE(Near(image.At(900, 320), 0, 0, 0));
}

TEST_F(DrawTest, LabelTextIsRenderedAgainOnlyWhenItChanges) {
    auto& label = engine.CreateObject("L", ui).AddComponent<Label>();
    label.SetText("score:\n0");
    auto& renderer = engine.Service<Renderer>();
    renderer.DrawNow(false);
    // The count only grows, so later checks compare with this value. Two lines of text cost one
    // render.
    const auto first = renderer.Texts().Renders();
    EXPECT_EQ(first, 1u);
    label.SetAlpha(0.3f);
    label.gameObject().SetLocalScale({1.4f, 1.4f, 1});
    renderer.DrawNow(false);
    EXPECT_EQ(renderer.Texts().Renders(), first) << "fades and scale pulses reuse the texture";
    label.SetText("score:\n3");
    renderer.DrawNow(false);
    EXPECT_EQ(renderer.Texts().Renders(), first + 1);
    // The alpha stays at 0.3 and only the colour changes: unlike a fade, that needs a new texture.
    label.color = {1, 0, 0, 0.3f};
    renderer.DrawNow(false);
    EXPECT_EQ(renderer.Texts().Renders(), first + 2);
}

TEST_F(DrawTest, HeadlessFramesAreNotDrawnUntilAPictureIsAskedFor) {
    Box("A", {0, 0}, 10, 10, {1, 0, 0, 1});
    auto& renderer = engine.Service<Renderer>();
    // These frames pass with the box already in the scene, so a count of zero means that drawing
    // was skipped, not that there was nothing to draw.
    Frames(3);
    EXPECT_EQ(renderer.LastDrawnItems(), 0);
    Shot();
    EXPECT_EQ(renderer.LastDrawnItems(), 1);
}

}  // namespace
}  // namespace engine::test
