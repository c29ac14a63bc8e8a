/*
 * Makes one bullet sprite for each gun table row, named zidan_ plus the row number from 1. The
 * gun's kind picks a size, and that size then drives the drawing, with most coordinates measured
 * from the width, height or centre line. The gun's look supplies colours for grenades, blaster
 * bolts and gilded rounds.
 */
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Guns.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"

namespace atlasgen {
namespace {

// A bullet flies to +x: its tip is on the right.
struct BulletShape {
    // Used both as the sprite's size and, as floats, as the drawing's extent, so the two agree.
    int width;
    int height;
};

BulletShape BulletSize(const GunModel& model) {
    // Odd launcher variants fire grenades. The test precedes the switch because the Launcher case
    // there returns the rocket size.
    if (model.kind == GunKind::Launcher && model.variant % 2 == 1) return {18, 14};  // grenade
    switch (model.kind) {
        case GunKind::Pistol:
            return {16, 9};
        case GunKind::Revolver:
            return {18, 10};
        case GunKind::Smg:
            return {15, 8};
        case GunKind::Rifle:
            return {22, 8};
        case GunKind::Shotgun:
            return {11, 11};
        case GunKind::Sniper:
            return {30, 9};
        case GunKind::MachineGun:
            return {22, 9};
        case GunKind::Minigun:
            return {16, 8};
        case GunKind::Launcher:
            return {38, 16};
        case GunKind::Blaster:
            return {30, 12};
    }
    // Reached only by a value that matches no case.
    return {16, 8};
}

// The 2 taken off the half height leaves room for the outline, so h must exceed 4. For a 16 x 9
// pistol round the casing runs from x 2 to 8.8 and the tip from 8 to 13.5; the overlap hides the
// joint.
void Cartridge(Drawing& d, float w, float h, Color casing, Color tip) {
    const float cy = h * 0.5f;
    const float r = h * 0.5f - 2.0f;
    d.Body(Box2(2.0f, cy - r, w * 0.55f, cy + r, 1.0f), casing);
    d.Body(Poly({{w * 0.5f, cy - r}, {w - 5.0f, cy - r}, {w - 2.5f, cy}, {w - 5.0f, cy + r}, {w * 0.5f, cy + r}}, 0.6f),
           tip);
}

void DrawBullet(Drawing& d, GunKind kind, const GunLook& look, float w, float h) {
    const float cy = h * 0.5f;
    switch (kind) {
        case GunKind::Shotgun:
            d.Body(Circle({w * 0.5f, cy}, h * 0.5f - 2.0f), pal::kSilver);
            break;
        case GunKind::Launcher: {
            // Height alone tells the two apart here: BulletSize gives grenades 14 and rockets 16.
            // Changing either size must keep them on their own side of 15.
            if (h < 15.0f) {  // a grenade from the drum launchers
                d.Body(Ellipse({w * 0.5f, cy}, w * 0.5f - 2.0f, h * 0.5f - 2.0f), look.frame);
                d.Detail(Box2(w * 0.5f - 1.5f, 2, w * 0.5f + 1.5f, h - 2), ShadowOf(look.frame));
                d.Flat(Box2(w - 6, cy - 2.5f, w - 2, cy + 2.5f, 1), pal::kBrass);
                break;
            }
            // A rocket: fins at the back, warhead in front, a little flame behind.
            d.Detail(Poly({{0.5f, cy}, {7, cy - 3.5f}, {7, cy + 3.5f}}),
                     Paint::Linear(pal::kYellow, pal::kOrange, {7, cy}, {0, cy}));
            d.Flat(Poly({{6, cy - 6.5f}, {12, cy - 3}, {12, cy + 3}, {6, cy + 6.5f}}), look.frame);
            d.Body(Box2(8, cy - 3.5f, 27, cy + 3.5f, 2.0f), pal::kLightGrey);
            d.Body(Poly({{25, cy - 4.5f}, {35, cy}, {25, cy + 4.5f}}, 1.0f), pal::kRed);
            break;
        }
        case GunKind::Blaster: {
            // A bolt is a glow fading to clear, which an outline would ring. The Drawing serves
            // this one bullet, so the style needs no resetting.
            d.MutableStyle().outline = 0.0f;
            d.Detail(
                Ellipse({w * 0.5f, cy}, w * 0.5f - 0.5f, h * 0.5f - 0.5f),
                Paint::Radial(WithAlpha(look.accent, 0.9f), WithAlpha(look.accent, 0.0f), {w * 0.5f, cy}, w * 0.5f));
            d.Detail(Box2(4, cy - 2.2f, w - 4, cy + 2.2f, 2.2f),
                     Paint::Linear(look.accent, pal::kWhite, {4, cy}, {w - 6, cy}));
            break;
        }
        case GunKind::Sniper:
            Cartridge(d, w, h, pal::kBrass, pal::kCopper);
            d.Detail(Line({4.0f, cy}, {w * 0.5f, cy}, 1.0f), HighlightOf(pal::kBrass));
            break;
        default: {
            // Gilded guns fire golden rounds; the rest brass cases with copper heads.
            const bool gold = look.frame.r > 0.95f && look.frame.g > 0.7f && look.frame.b < 0.3f;
            // Only the frame colour decides this, through the thresholds above; the gun's kind and
            // accent play no part.
            Cartridge(d, w, h, gold ? pal::kGold : pal::kBrass, gold ? pal::kYellow : pal::kCopper);
            break;
        }
    }
}

}  // namespace

SpriteList BulletSprites() {
    SpriteList out;
    const auto& table = GunTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const GunModel model = table[i];
        const BulletShape size = BulletSize(model);
        // Model and size are captured by value because the function runs after this loop has
        // ended. Each call builds its own Drawing, so sprites drawn on different threads share no
        // drawing state.
        out.push_back({"zidan_" + std::to_string(i + 1), size.width, size.height, [model, size](Canvas& c) {
                           Drawing d(Style{ink::kOutline, 1.4f, 0.9f, 1.4f, 0.8f, 0.5f});
                           DrawBullet(d, model.kind, model.look, static_cast<float>(size.width),
                                      static_cast<float>(size.height));
                           d.Render(c);
                       }});
    }
    return out;
}

}  // namespace atlasgen
