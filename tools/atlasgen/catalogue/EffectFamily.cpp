// Short-lived effects of play: the muzzle's fire, spark, glow and smoke, dust, debris,
// spent shells and the head-shot lightning.
#include "catalogue/Catalogue.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"
#include "raster/Drawing.h"

namespace atlasgen {
namespace {

// Flame burst pointing right, as it leaves the barrel.
void Fire(Canvas& c) {
    // A long central tongue and two shorter ones at an angle, hottest at the muzzle.
    const Vec2 o{4, 22};
    const Shape flame = Taper({12, 22}, {61, 22}, 17, 3) | Taper({12, 20}, {34, 6}, 11, 3) |
                        Taper({12, 24}, {34, 38}, 11, 3) | Star({13, 22}, 10, 7, 8, 0);
    // The shape grown by 2 goes down first in red, so the gradient fill on the next line leaves
    // just a red rim around the flame.
    c.Fill(flame.Inflated(2.0f), pal::kRed);
    c.Fill(flame, Paint::Radial(pal::kYellow, pal::kOrange, o, 52.0f));
    c.Fill(Ellipse({18, 22}, 13, 5.5f), Paint::Radial(ink::kWhite, pal::kYellow, {10, 22}, 16.0f));
}

void Spark(Canvas& c) {
    const Vec2 m{24, 24};
    // The outer colour is the same yellow at zero alpha, and the gradient's radius equals the
    // circle's, so the halo fades out with no visible edge.
    c.Fill(Circle(m, 23.5f), Paint::Radial(WithAlpha(pal::kYellow, 0.5f), WithAlpha(pal::kYellow, 0.0f), m, 23.5f));
    c.Fill(Star(m, 23.0f, 4.5f, 4, 0.0f), Paint::Radial(ink::kWhite, pal::kYellow, m, 22.0f));
    c.Fill(Star(m, 12.0f, 3.0f, 4, 45.0f), Paint::Radial(ink::kWhite, Lighter(pal::kYellow, 0.5f), m, 12.0f));
}

void Glow(Canvas& c) {
    const Vec2 m{32, 32};
    c.Fill(Circle(m, 31.5f), Paint::Radial(WithAlpha(Hex(0xfff3b0), 0.95f), WithAlpha(pal::kOrange, 0.0f), m, 31.5f));
}

// A cloud of overlapping puffs.
void Puff(Canvas& c, float w, float h, Color tone, float alpha) {
    const Vec2 m{w * 0.5f, h * 0.55f};
    // The puff size follows the shorter side: a 44 by 40 canvas gives 9.6, a 20 by 18 one gives
    // 4.32.
    const float r = std::min(w, h) * 0.24f;
    // The outer puffs reach 1.9 r to either side of the middle; at 44 by 40 that is x 3.76 to
    // 40.24, which leaves room for the outline.
    const Shape cloud = Circle(m + Vec2{-r * 0.9f, r * 0.25f}, r) | Circle(m + Vec2{r * 0.2f, -r * 0.35f}, r * 1.2f) |
                        Circle(m + Vec2{r * 1.0f, r * 0.3f}, r * 0.9f) | Circle(m + Vec2{0.0f, r * 0.5f}, r);
    // The second value scales with the puff but never drops under 1.2: r 9.6 gives 1.73, while r
    // 4.32 would give 0.78 and takes 1.2. This keeps the line visible on the small dust sprites.
    Drawing d(Style{WithAlpha(ShadowOf(tone), alpha), std::max(1.2f, r * 0.18f), 0.0f, r * 0.45f, r * 0.2f, r * 0.15f});
    d.Body(cloud, WithAlpha(tone, alpha));
    d.Render(c);
}

void Debris(Canvas& c) {
    Drawing d(Style{Hex(0x7a7f8c), 1.2f, 0.8f, 2.0f, 1.0f, 0.5f});
    d.Body(Poly({{3, 6}, {8, 2.5f}, {13, 5}, {11.5f, 11.5f}, {5, 12}}, 0.8f), pal::kWhite);
    d.Render(c);
}

void Shell(Canvas& c) {
    Drawing d(Style{ink::kOutline, 1.2f, 0.7f, 1.4f, 0.7f, 0.4f});
    d.Body(Box2(2, 2.5f, 12, 7.5f, 1.5f), pal::kBrass);
    // The rim goes on after the casing and starts further left, at 1.2 against 2, so it covers the
    // casing's rear edge.
    d.Flat(Box2(1.2f, 2, 3, 8, 0.6f), pal::kCopper);
    d.Render(c);
}

void Lightning(Canvas& c) {
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    c.Fill(Rect(0, 0, w, h), Paint::Radial(ink::kWhite, Hex(0xcfe6ff), {w * 0.5f, h * 0.4f}, h * 0.6f));
    // Strokes the same path twice, first a translucent blue line three times as wide, then the
    // near-white core, so the core stays on top of its own glow.
    auto bolt = [&](std::vector<Vec2> pts, float width) {
        c.Fill(Polyline(pts, width * 3.0f), WithAlpha(Hex(0x9fd0ff), 0.5f));
        c.Fill(Polyline(pts, width), Hex(0xf8fcff));
    };
    bolt({{w * 0.62f, 0},
          {w * 0.5f, h * 0.18f},
          {w * 0.6f, h * 0.22f},
          {w * 0.42f, h * 0.45f},
          {w * 0.52f, h * 0.48f},
          {w * 0.36f, h * 0.75f}},
         5.0f);
    // Both side branches start on a point of the main bolt, its second here and its fourth in the
    // next call. Move those points together or the branches come loose.
    bolt({{w * 0.5f, h * 0.18f}, {w * 0.3f, h * 0.3f}, {w * 0.22f, h * 0.42f}}, 3.0f);
    bolt({{w * 0.42f, h * 0.45f}, {w * 0.7f, h * 0.58f}, {w * 0.76f, h * 0.7f}}, 3.0f);
}

}  // namespace

SpriteList EffectSprites() {
    SpriteList out;
    out.push_back({"fx_fire", 64, 44, Fire});
    out.push_back({"fx_spark", 48, 48, Spark});
    out.push_back({"fx_glow", 64, 64, Glow});
    // Puff doesn't read the canvas, so the size given to it has to repeat the sprite's own width
    // and height.
    out.push_back({"fx_smoke", 44, 40, [](Canvas& c) { Puff(c, 44, 40, Hex(0xe4e6ec), 0.92f); }});
    out.push_back({"fx_walk_smoke", 36, 26, [](Canvas& c) { Puff(c, 36, 26, Hex(0xf0e6d2), 0.9f); }});
    out.push_back({"fx_ground_dust", 28, 24, [](Canvas& c) { Puff(c, 28, 24, Hex(0xe6d8bc), 0.95f); }});
    out.push_back({"fx_dust", 20, 18, [](Canvas& c) { Puff(c, 20, 18, pal::kWhite, 0.95f); }});
    out.push_back({"fx_debris", 16, 15, Debris});
    out.push_back({"fx_shell", 14, 10, Shell});
    out.push_back({"fx_lightning", 360, 640, Lightning});
    return out;
}

}  // namespace atlasgen
