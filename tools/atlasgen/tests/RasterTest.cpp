// The raster toolkit and the packer.
#include <gtest/gtest.h>

#include <set>

#include "atlas/Generator.h"
#include "atlas/Packer.h"
#include "raster/BlockFont.h"
#include "raster/Canvas.h"
#include "raster/Drawing.h"

namespace {

using namespace atlasgen;

TEST(Shape, DistancesOfBasicShapes) {
    EXPECT_NEAR(Circle({0, 0}, 5).Distance({8, 0}), 3.0f, 1e-4f);
    EXPECT_NEAR(Circle({0, 0}, 5).Distance({0, 0}), -5.0f, 1e-4f);
    EXPECT_NEAR(Rect(0, 0, 10, 10).Distance({15, 5}), 5.0f, 1e-4f);
    // Thickness 4 means radius 2, and the point is 5 from the axis: 5 - 2 = 3.
    EXPECT_NEAR(Segment({0, 0}, {10, 0}, 4).Distance({5, 5}), 3.0f, 1e-4f);
    EXPECT_NEAR(Polygon({{0, 0}, {10, 0}, {0, 10}}).Distance({-2, 5}), 2.0f, 1e-4f);
    EXPECT_LT(Polygon({{0, 0}, {10, 0}, {0, 10}}).Distance({2, 2}), 0.0f);
}

TEST(Shape, CombinationsAndTransforms) {
    const Shape a = Circle({0, 0}, 5);
    const Shape b = Circle({6, 0}, 5);
    EXPECT_TRUE((a | b).Contains({9, 0}));
    // (-3, 0) is 2 deep in a but 9 from b's centre, hence 4 outside b.
    EXPECT_FALSE((a & b).Contains({-3, 0}));
    // (3, 0) is 3 from both centres, so it lies in the overlap that the next check expects
    // subtraction to remove.
    EXPECT_TRUE((a & b).Contains({3, 0}));
    EXPECT_FALSE((a - b).Contains({3, 0}));
    EXPECT_NEAR(a.Inflated(2).Distance({8, 0}), 1.0f, 1e-4f);
    // Clockwise on screen: +x turns toward +y.
    EXPECT_TRUE(Circle({10, 0}, 1).Rotated(90, {0, 0}).Contains({0, 10}));
    // The centre at x = 2 is 3 left of the axis at 5, so it lands 3 to the right, at 8.
    EXPECT_TRUE(Circle({2, 0}, 1).MirroredX(5).Contains({8, 0}));
    EXPECT_TRUE(Circle({1, 1}, 1).Scaled(3, {0, 0}).Contains({3, 3}));
}

TEST(Canvas, EdgesAreAntiAliased) {
    Canvas c(8, 8, 4);
    c.Fill(Rect(0, 0, 4.5f, 8), Color{1, 0, 0, 1});
    const Image img = c.Resolve();
    EXPECT_EQ(img.Alpha(0, 0), 255);
    // Column 4 spans x from 4 to 5 and the rectangle stops at 4.5: 0.5 * 255 = 127.5, which rounds
    // to 128.
    EXPECT_EQ(img.Alpha(4, 3), 128);  // half covered
    EXPECT_EQ(img.Alpha(6, 3), 0);
    EXPECT_EQ(img.rgba[0], 255);
    EXPECT_EQ(img.rgba[(3 * 8 + 4) * 4], 255);  // straight alpha keeps the colour
}

TEST(Canvas, GradientsRunBetweenTheirEnds) {
    Canvas c(10, 1, 1);
    c.Fill(Rect(0, 0, 10, 1), Paint::Linear(Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, {0, 0}, {10, 0}));
    const Image img = c.Resolve();
    EXPECT_LT(img.rgba[0], img.rgba[9 * 4]);
    // Pixel 5 has its centre at x = 5.5, so t = 0.55 and 0.55 * 255 is about 140.
    EXPECT_NEAR(img.rgba[5 * 4], 140, 2);
}

TEST(Drawing, OutlineSurroundsTheSilhouette) {
    Canvas c(20, 20, 2);
    Drawing d(Style{Color{0, 0, 0, 1}, 2.0f, 1.0f, 0.0f, 0.0f, 0.0f});
    d.Body(Circle({10, 10}, 5), Color{1, 1, 1, 1});
    d.Render(c);
    const Image img = c.Resolve();
    // Points at a pixel's four bytes inside img, so index 0 is red and 3 is alpha. The pointers
    // are valid only while img lives.
    const auto at = [&](int x, int y) { return &img.rgba[(static_cast<std::size_t>(y) * 20 + x) * 4]; };
    EXPECT_EQ(at(10, 10)[0], 255);  // inside: white
    // This pixel's centre is about 6.5 from the circle's centre, beyond the radius of 5, so the
    // colour here must come from the outline.
    EXPECT_EQ(at(16, 10)[0], 0);    // in the ring: ink
    EXPECT_EQ(at(16, 10)[3], 255);
    EXPECT_EQ(at(19, 10)[3], 0);  // outside
}

TEST(BlockFont, MeasuresText) {
    const TextLayout l{2.0f, 1.0f};
    // Two glyphs of 5 cells and one gap of 1 make 11 cells, or 22 at a cell size of 2.
    EXPECT_FLOAT_EQ(TextWidth("AB", l), (5 + 1 + 5) * 2.0f);
    EXPECT_FLOAT_EQ(TextHeight(l), 14.0f);
    // With cells of size 2, (5, 1) falls in column 2 of row 0, the middle of a glyph 5 cells wide.
    EXPECT_TRUE(Text("I", {0, 0}, l).Contains({5, 1}));
}

TEST(Packer, KeepsGapsAndPageLimits) {
    std::vector<PackInput> items;
    // The remainders give varied but repeatable sizes, 20 to 199 wide and 10 to 159 high; item 1
    // is 57 by 63.
    for (int i = 0; i < 300; ++i) items.push_back({"s" + std::to_string(i), 20 + (i * 37) % 180, 10 + (i * 53) % 150});
    const PackResult r = Pack(items, 512, 2);
    ASSERT_EQ(r.placements.size(), items.size());
    EXPECT_GT(r.pages.size(), 1u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Placements are read by input index, so Pack must return them in input order whatever
        // order it packs in.
        const Placement& p = r.placements[i];
        const PageSize& page = r.pages[static_cast<std::size_t>(p.page)];
        // Sprites keep one pixel clear of the page edge on every side, half the gap of 2 required
        // between neighbours.
        EXPECT_GE(p.x, 1);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.x + items[i].width + 1, page.width);
        EXPECT_LE(p.y + items[i].height + 1, page.height);
        EXPECT_LE(page.width, 512);
        EXPECT_LE(page.height, 512);
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Placement& q = r.placements[j];
            if (q.page != p.page) continue;
            // Clearance along one axis is enough. A sprite at x = 1 with width 20 lets its right
            // neighbour start at 23, leaving columns 21 and 22 free.
            const bool apart = p.x + items[i].width + 2 <= q.x || q.x + items[j].width + 2 <= p.x ||
                               p.y + items[i].height + 2 <= q.y || q.y + items[j].height + 2 <= p.y;
            EXPECT_TRUE(apart) << items[i].name << " touches " << items[j].name;
        }
    }
}

TEST(Packer, RejectsOversizedSprites) {
    // A width of 600 cannot fit a 512 page, so Pack must throw instead of returning a placement.
    EXPECT_THROW(Pack({{"huge", 600, 10}}, 512, 2), std::runtime_error);
}

TEST(Generator, RefusesDuplicateNames) {
    SpriteList twice{{"a", 2, 2, [](Canvas&) {}}, {"a", 2, 2, [](Canvas&) {}}};
    EXPECT_THROW(WriteAtlas(twice, "/nonexistent-atlasgen-dir"), std::runtime_error);
}

}  // namespace
