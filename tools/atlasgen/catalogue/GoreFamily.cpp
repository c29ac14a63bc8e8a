// Blood of the four colour kinds: a droplet particle and a splash flash for each.
#include "catalogue/Catalogue.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"
#include "raster/Drawing.h"

namespace atlasgen {
namespace {

void Droplet(Canvas& c, Color color) {
    Drawing d(Style{ink::kOutline, 1.5f, 1.0f, 2.0f, 1.0f, 0.6f});
    d.Body(Circle({8.5f, 9.0f}, 5.0f) | Poly({{4.5f, 7.5f}, {9.5f, 1.8f}, {12.5f, 7.5f}}), color);
    d.Detail(Circle({6.8f, 7.6f}, 1.3f), Lighter(color, 0.8f));
    d.Render(c);
}

void Splash(Canvas& c, Color color) {
    const Vec2 centre{32, 32};
    // Soft halo, then a jagged splat with a bright core.
    c.Fill(Circle(centre, 31.5f),
           Paint::Radial(WithAlpha(Lighter(color, 0.5f), 0.55f), WithAlpha(color, 0.0f), centre, 31.5f));
    std::vector<Vec2> v;
    const float spikes[] = {26, 19, 24, 17, 27, 20, 22, 18};
    for (int i = 0; i < 16; ++i) {
        const float r = (i % 2 == 0) ? spikes[i / 2] : 11.0f + static_cast<float>(i % 3);
        v.push_back(centre + Direction(22.5f * static_cast<float>(i) - 80.0f) * r);
    }
    const Shape splat = Polygon(v).Inflated(1.5f);
    c.Fill(splat.Inflated(1.5f), WithAlpha(ShadowOf(color), 0.9f));
    c.Fill(splat, Paint::Radial(Lighter(color, 0.85f), color, centre, 22.0f));
    c.Fill(Circle(centre, 6.0f),
           Paint::Radial(WithAlpha(ink::kWhite, 1.0f), WithAlpha(Lighter(color, 0.7f), 0.8f), centre, 6.0f));
}

}  // namespace

SpriteList GoreSprites() {
    struct Kind {
        const char* particle;
        const char* flash;
        Color color;
    };
    // Blood takes the colour of the monster it comes from.
    const Kind kinds[] = {{"lizilan", "guanglan", Hex(0x2f7cff)},
                          {"lizilv", "guanglv", Hex(0x3cc84a)},
                          {"lizizise", "guangzi", Hex(0xa04ce8)},
                          {"lizihuang", "guanghuang", Hex(0xffc21a)}};
    SpriteList out;
    for (const Kind& k : kinds) {
        const Color color = k.color;
        out.push_back({k.particle, 18, 18, [color](Canvas& c) { Droplet(c, color); }});
        out.push_back({k.flash, 64, 64, [color](Canvas& c) { Splash(c, color); }});
    }
    // White chip for the white and black bosses; the game tints it.
    out.push_back({"bullet", 18, 18, [](Canvas& c) {
                       Drawing d(Style{Hex(0x9aa0ac), 1.2f, 0.8f, 2.0f, 1.0f, 0.6f});
                       d.Body(Poly({{4, 9}, {9, 3.5f}, {14.5f, 8}, {10, 14.5f}}, 1.5f), pal::kWhite);
                       d.Render(c);
                   }});
    return out;
}

}  // namespace atlasgen
