#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/SpriteFill.h"
#include "tests/engine/render/DrawFixture.h"

namespace engine::test {
namespace {

float Area(const std::vector<std::vector<Vec2>>& polygons) {
    float area = 0;
    for (const auto& p : polygons) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vec2 a = p[i], b = p[(i + 1) % p.size()];
            area += a.x * b.y - b.x * a.y;
        }
    }
    return area / 2;
}

TEST(SpriteFill, CoversTheExpectedShareOfTheRectangle) {
    struct Case {
        FillType type;
        float amount;
        int origin;
        bool invert;
        float share;
    };
    // A 100 x 100 square: radial shares of a square are not the angle's share
    // except at whole octants.
    const Case cases[] = {
        {FillType::None, 0.3f, 0, false, 1},
        {FillType::Horizontal, 0.25f, 0, false, 0.25f},
        {FillType::Horizontal, 0.25f, 0, true, 0.25f},
        {FillType::Vertical, 0.6f, 0, false, 0.6f},
        {FillType::Horizontal, 0, 0, false, 0},
        {FillType::Horizontal, 1.5f, 0, false, 1},
        {FillType::Radial90, 0.5f, 0, false, 0.5f},
        {FillType::Radial90, 1, 0, false, 1},
        {FillType::Radial90, 0.5f, 2, true, 0.5f},
        {FillType::Radial360, 0.25f, 2, false, 0.25f},
        {FillType::Radial360, 0.5f, 0, false, 0.5f},
        {FillType::Radial360, 0.875f, 1, true, 0.875f},
        {FillType::Radial360, 0.125f, 2, false, 0.125f},
    };
    for (const auto& c : cases) {
        const float area = Area(FillPolygons({0, 0, 100, 100}, c.type, c.amount, c.origin, c.invert));
        EXPECT_NEAR(area, c.share * 10000, 1) << static_cast<int>(c.type) << " " << c.amount << " " << c.origin;
    }
    // Radial90 about the bottom-left corner, a third of the way: the sector below 30 degrees.
    const float third = Area(FillPolygons({0, 0, 100, 100}, FillType::Radial90, 1.0f / 3, 0, false));
    EXPECT_NEAR(third, 0.5f * 100 * 100 * std::tan(30 * kDegToRad), 1);
}

TEST_F(DrawTest, FilledSpritesShowOnlyTheirFilledPart) {
    // A quarter-circle aiming sector filled to 30 degrees: its corner (the
    // pivot) at the object's origin, swept up from the horizontal.
    auto& sector = Box("Sector", {-300, 0}, 200, 200, {1, 1, 1, 1});
    sector.pivot = {0, 0, 0};
    sector.fillType = FillType::Radial90;
    sector.SetFillAmount(30.0f / 90);
    // A full-circle fill at three quarters, from the top, clockwise.
    auto& dial = Box("Dial", {150, 300}, 200, 200, {0, 1, 0, 1});
    dial.fillType = FillType::Radial360;
    dial.fillOrigin = 2;
    dial.SetFillAmount(0.75f);
    // A horizontal fill at 40 percent.
    auto& bar = Box("Bar", {150, -300}, 200, 40, {1, 0, 0, 1});
    bar.fillType = FillType::Horizontal;
    bar.SetFillAmount(0.4f);

    const Image image = Shot();
    auto white = [&](float angleDeg, float radius) {
        return Near(At(image, -300 + radius * std::cos(angleDeg * kDegToRad), radius * std::sin(angleDeg * kDegToRad)),
                    255, 255, 255);
    };
    EXPECT_TRUE(white(5, 100));
    EXPECT_TRUE(white(25, 150));
    EXPECT_FALSE(white(35, 100));
    EXPECT_FALSE(white(80, 100));

    auto green = [&](float x, float y) { return Near(At(image, 150 + x, 300 + y), 0, 255, 0); };
    EXPECT_TRUE(green(50, 50)) << "top-right quarter: swept first";
    EXPECT_TRUE(green(50, -50));
    EXPECT_TRUE(green(-50, -50));
    EXPECT_FALSE(green(-50, 50)) << "top-left quarter: not yet";

    auto red = [&](float x) { return Near(At(image, 150 + x, -300), 255, 0, 0); };
    EXPECT_TRUE(red(-95));
    EXPECT_TRUE(red(-25));
    EXPECT_FALSE(red(-15));
    EXPECT_FALSE(red(50));
}

}  // namespace
}  // namespace engine::test
