/*
 * Draws sprites and widgets offscreen and checks both their reported state and the pixels of a
 * screenshot. The sprite tests set an atlas name on a sprite, take a shot and sample points given
 * from the centre of the picture, with y up. They cover natural sizes, names the atlas lacks,
 * pages that are still loading, and mirrored or turned objects. The last test builds its widgets
 * from JSON instead and follows the values through to the drawn result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/TemplateLibrary.h"
#include "tests/engine/render/DrawFixture.h"

namespace engine::test {
namespace {

TEST_F(DrawTest, SpritesComeFromTheAtlasAtTheirNaturalSize) {
    std::vector<std::string> warnings;
    // The sink is in place before the atlas is first asked for, because the warning about the
    // duplicate 'red' is counted as well.
    ScopedLogSink sink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    auto& atlas = engine.Service<Renderer>().Sprites();
    EXPECT_EQ(atlas.SpriteCount(), 6u) << "red, green, white, blue, updown, yellow";
    // An unknown name turns into a zero size here, so the comparison fails instead of reading an
    // empty optional.
    EXPECT_EQ(atlas.NaturalSize("blue").value_or(Vec2{}), Vec2(30, 10));
    EXPECT_EQ(atlas.NaturalSize("red").value_or(Vec2{}), Vec2(20, 20)) << "the first page's red wins";
    EXPECT_FALSE(atlas.NaturalSize("nope").has_value());

    auto& red = Box("Red", {-100, 0}, 0, 0, Color::White());
    red.SetSpriteName("red");
    EXPECT_EQ(red.Size(), Vec2(20, 20)) << "no size set: natural size";
    auto& blue = Box("Blue", {100, 0}, 5, 5, Color::White());
    blue.SetSpriteName("blue");
    // Replaces the 5 x 5 set above with the sprite's natural 30 x 10.
    blue.MakePixelPerfect();
    EXPECT_EQ(blue.Size(), Vec2(30, 10));
    auto& tinted = Box("Tinted", {0, 200}, 100, 100, {1, 0, 0, 1});
    tinted.SetSpriteName("white");
    auto& missing = Box("Missing", {0, -200}, 50, 50, Color::White());
    missing.SetSpriteName("not_in_atlas");

    const Image image = Shot();
    // The missing sprite is drawn a second time, so the count of one below shows that the warning
    // is not repeated.
    Shot();
    EXPECT_TRUE(Near(At(image, -100, 0), 255, 0, 0));
    // Natural size puts the right edge 10 units from the centre, so a point 15 away must show the
    // background.
    EXPECT_TRUE(Near(At(image, -100 + 15, 0), 0, 0, 0)) << "20 wide";
    EXPECT_TRUE(Near(At(image, 100 + 12, 3), 0, 0, 255));
    EXPECT_TRUE(Near(At(image, 100, 8), 0, 0, 0)) << "10 high";
    EXPECT_TRUE(Near(At(image, 0, 200), 255, 0, 0)) << "white sprite tinted red";
    EXPECT_TRUE(Near(At(image, 0, -200), 255, 0, 255)) << "placeholder";
    // The point is 20 units from the centre on both axes, inside the 25 that a 50 x 50 placeholder
    // reaches.
    EXPECT_TRUE(Near(At(image, 20, -220), 255, 0, 255)) << "of the requested size";
    int missingWarnings = 0, duplicateWarnings = 0;
    for (const auto& w : warnings) {
        missingWarnings += w.find("not_in_atlas") != std::string::npos;
        duplicateWarnings += w.find("'red'") != std::string::npos;
    }
    EXPECT_EQ(missingWarnings, 1) << "one warning per missing name";
    EXPECT_EQ(duplicateWarnings, 1);
}

// A window does not wait for a page: until the warming has brought it, its
// sprites are left out, neither drawn as missing nor reported as such.
TEST_F(DrawTest, SpritesOfAPageStillOnItsWayAreLeftOutNotDrawnAsMissing) {
    std::vector<std::string> warnings;
    ScopedLogSink sink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    auto& renderer = engine.Service<Renderer>();
    auto& atlas = renderer.Sprites();
    atlas.SetStreaming(true);
    auto& red = Box("Red", {0, 0}, 40, 40, Color::White());
    red.SetSpriteName("red");
    auto& missing = Box("Missing", {0, -200}, 40, 40, Color::White());
    missing.SetSpriteName("not_in_atlas");
    // Arriving tells a name whose page is yet to come from a name the atlas does not have; only
    // the latter gets the placeholder.
    EXPECT_TRUE(atlas.Arriving("red"));
    EXPECT_FALSE(atlas.Arriving("not_in_atlas"));

    const Image early = Shot();
    EXPECT_TRUE(Near(At(early, 0, 0), 0, 0, 0)) << "left out: the background shows";
    EXPECT_TRUE(Near(At(early, 0, -200), 255, 0, 255)) << "a name the atlas lacks is still a placeholder";
    // Both texts must occur together to fail, since a warning about the duplicate may also name
    // 'red'.
    for (const auto& w : warnings)
        EXPECT_FALSE(w.find("'red'") != std::string::npos && w.find("not in the atlas") != std::string::npos) << w;

    bool warmed = false;
    // One step a frame; the decoding runs on a worker, so a frame may find it unfinished.
    for (int frame = 0; frame < 5000 && !warmed; ++frame) {
        warmed = atlas.WarmStep(*renderer.Backend());
        engine.Frame(1.0f / 60);
        // The pause gives the worker time. With at most 5000 rounds, a page that does not come
        // fails the assertion below after some seconds instead of hanging the test.
        if (!warmed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(warmed);
    EXPECT_FALSE(atlas.Arriving("red"));
    EXPECT_TRUE(Near(At(Shot(), 0, 0), 255, 0, 0)) << "drawn once its page is there";
}

TEST_F(DrawTest, SpritesKeepTheirOrientationAndMirrorWithTheirObject) {
    // "updown": red on top, blue below, a green column on its left; 10 x 20, drawn at 100 x 200.
    auto make = [&](const char* name, Vec3 at, Vec3 scale, float rotation) {
        auto& sprite = Box(name, at, 100, 200, Color::White());
        sprite.SetSpriteName("updown");
        sprite.gameObject().SetLocalScale(scale);
        sprite.gameObject().SetLocalRotation(rotation);
    };
    make("Upright", {-200, 0}, {1, 1, 1}, 0);
    // Turning both axes over moves red to the bottom and the green column to the right.
    make("Mirrored", {0, 0}, {-1, -1, 1}, 0);
    make("Turned", {200, 0}, {1, 1, 1}, 10);  // drawn as triangles, not a rectangle copy
    const Image image = Shot();
    EXPECT_TRUE(Near(At(image, -200, 50), 255, 0, 0, 40));
    EXPECT_TRUE(Near(At(image, -200, -50), 0, 0, 255, 40));
    // The sprite spans x -250 to -150, so this point lies 3 units inside its left edge. The wide
    // tolerances allow for colours blending when the picture is enlarged ten times.
    EXPECT_TRUE(Near(At(image, -247, 0), 0, 255, 0, 60)) << "green on the left";
    EXPECT_TRUE(Near(At(image, 0, 50), 0, 0, 255, 40)) << "mirrored both ways";
    EXPECT_TRUE(Near(At(image, 0, -50), 255, 0, 0, 40));
    EXPECT_TRUE(Near(At(image, 47, 0), 0, 255, 0, 60)) << "green on the right";
    // Seen from the turned sprite, this point is still about 49 units above the centre, well
    // within the red half.
    EXPECT_TRUE(Near(At(image, 200, 50), 255, 0, 0, 40));
    EXPECT_TRUE(Near(At(image, 200, -50), 0, 0, 255, 40));
}

TEST_F(DrawTest, WidgetsAreBuiltFromDataFiles) {
    const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Root", "position": [0, 100], "components": [{"type": "Panel", "alpha": 0.5}], "children": [
        {"name": "Icon", "components": [{"type": "Sprite", "spriteName": "green", "depth": 3, "width": 80, "height": 40,
                                         "pivot": [0, 0], "fillType": 1, "fillAmount": 0.5}]},
        {"name": "Text", "components": [{"type": "Label", "text": "[ff0000]hi[-]", "fontSize": 20, "alignment": 0,
                                         "color": "#00ff00"}]},
        {"name": "Bar", "components": [{"type": "ProgressBar", "value": 0.25, "foreground": {"ref": "Root/Icon"}}]}
      ]}]})");
    engine.Templates().BuildScene(scene, "inline.json");
    GameObject* icon = engine.FindObject("Root/Icon");
    ASSERT_NE(icon, nullptr);
    auto* sprite = icon->GetComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->depth, 3);
    EXPECT_EQ(sprite->fillType, FillType::Horizontal);
    // The file gives the icon a fill of 0.5, but the bar refers to it as its foreground and
    // replaces that with its own value.
    EXPECT_FLOAT_EQ(sprite->FillAmount(), 0.25f) << "the progress bar drives the fill";
    // The alpha comes from the Panel on the parent; the sprite sets none itself.
    EXPECT_FLOAT_EQ(sprite->EffectiveAlpha(), 0.5f);
    auto* label = engine.FindObject("Root/Text")->GetComponent<Label>();
    EXPECT_EQ(label->Text(), "[ff0000]hi[-]");
    EXPECT_EQ(label->alignment, TextAlign::Left);

    const Image image = Shot();
    // With its pivot at the lower left corner, the icon covers x 0 to 80 and y 100 to 140, and a
    // quarter fill ends at x 20. Green at half alpha over black gives 128.
    EXPECT_TRUE(Near(At(image, 10, 110), 0, 128, 0, 12)) << "half-alpha green, filled part";
    EXPECT_TRUE(Near(At(image, 60, 110), 0, 0, 0)) << "beyond the fill";
}

}  // namespace
}  // namespace engine::test
