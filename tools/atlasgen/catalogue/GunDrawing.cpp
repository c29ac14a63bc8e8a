/*
 * Builds the picture of a gun from its kind, its variant and its colours. DrawGun opens a Drawing
 * in the common gun style and hands it to one painter chosen by kind, which adds parts at fixed
 * coordinates with the grip to the left and the muzzle to the right. Parts added later lie over
 * earlier ones, so the order of calls in each painter runs from back to front and is part of the
 * picture. The variant number changes the outline or the fittings, while the colours come from the
 * gun's look and, for a few parts, from the palette. The painters share no state beyond the
 * Drawing they are given.
 */
#include "catalogue/Guns.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"

namespace atlasgen {
namespace {

// Held out over the wall by every figure, so it gets the figures' light rim,
// a little thinner for its size.
Style GunStyle() {
    // The rim width is a fraction of the figures' constant, so guns stay in proportion when the
    // figures' rim is changed.
    return Style{ink::kOutline, 2.2f, 1.2f, 2.4f, 1.3f, 0.8f, 0.8f * kFigureRimWidth, kFigureRim};
}

// A glowing bit: white core fading to the accent.
Paint Glow(Color accent, Vec2 c, float r) {
    // This only makes the paint. Callers pass a centre and radius that match the lit shape, so the
    // full accent is reached about at its edge; a much larger radius would leave the whole shape
    // pale.
    return Paint::Radial(Lighter(accent, 0.8f), accent, c, r);
}

// Draws a U that is open at the top, with (x, y) as its upper left end, w wide and h deep. The
// trigger hangs from 45% of the width and slants back to 35%, 70% of the way down: for (20, 20, 9,
// 5) it runs from (24.05, 20) to (23.15, 23.5).
void TriggerGuard(Drawing& d, const GunLook& k, float x, float y, float w, float h) {
    d.Flat(Polyline({{x, y}, {x + 1.0f, y + h}, {x + w - 1.0f, y + h}, {x + w, y}}, 2.0f), k.frame);
    d.Ink(Line({x + w * 0.45f, y}, {x + w * 0.35f, y + h * 0.7f}, 1.5f));
}

// The variant indexes the table of lengths without a check, so it must be 0 to 4.
void Pistol(Drawing& d, const GunLook& k, int v) {
    const float lengths[] = {34.0f, 30.0f, 32.0f, 34.0f, 37.0f};
    // L is the length of the slide, whose front end lies at x0 + L: 41 for variant 0 and 44 for
    // variant 4. The barrel, front sight and lower frame are measured from that end and follow it.
    const float L = lengths[v];
    const float x0 = 7.0f;
    d.Body(Poly({{10, 18}, {20, 18}, {17, 31}, {8, 31}}, 1.5f), k.furniture);
    // The grip ends at y = 31, so this plate sticks out below it as a longer magazine.
    if (v == 4) d.Flat(Box2(8.5f, 30.0f, 17.5f, 34.0f, 1.2f), k.metal);
    for (int i = 0; i < 3; ++i) {
        const float y = 22.0f + 3.0f * static_cast<float>(i);
        // Each groove ends 0.4 further left than the one above, at 17.5, 17.1 and 16.7, to follow
        // the slope of the grip's front edge.
        d.Detail(Line({10.5f, y}, {17.5f - 0.4f * static_cast<float>(i), y}, 0.8f), ShadowOf(k.furniture));
    }
    d.Body(Box2(9, 15.5f, x0 + L - 4, 21, 1.5f), k.furniture);
    TriggerGuard(d, k, 20, 20, 9, 5);
    // The barrel stub straddles the front end of the slide. The slide is painted later and hides
    // the inner half, which leaves 2 units showing.
    d.Flat(Box2(x0 + L - 2, 10, x0 + L + 2, 15, 1.0f), k.metal);
    if (v == 2) {
        // Variant 2 has an 8 unit muzzle block over the stub, from x = 38 to 46. It also goes in
        // before the slide, which overlaps it by one unit.
        d.Body(Box2(x0 + L - 1, 8, x0 + L + 7, 17, 2.0f), k.metal);
        d.Ink(Line({x0 + L + 2, 9.5f}, {x0 + L + 2, 11.5f}, 1.0f));
        d.Ink(Line({x0 + L + 4.5f, 9.5f}, {x0 + L + 4.5f, 11.5f}, 1.0f));
    }
    d.Body(Box2(x0, 8, x0 + L, 17, 2.0f), k.frame);
    d.Detail(Box2(24, 10, 31, 12.5f, 1.0f), ShadowOf(k.frame));
    for (int i = 0; i < 3; ++i) {
        const float x = 10.0f + 2.2f * static_cast<float>(i);
        d.Ink(Line({x, 10}, {x, 14.5f}, 0.8f));
    }
    d.Flat(Box2(x0 + L - 5, 6.8f, x0 + L - 3, 8.5f, 0.4f), k.metal);
    d.Flat(Box2(x0 + 1.5f, 6.8f, x0 + 4, 8.5f, 0.4f), k.metal);
    if (v == 3) {
        // The sight's base at y = 8 rests on the top of the slide, so the two have to move
        // together.
        d.Flat(Box2(17, 2.5f, 28, 8, 2.0f), pal::kCharcoal);
        d.Detail(Circle({26.0f, 5.2f}, 1.6f), Glow(k.accent, {26, 5}, 1.6f));
    }
    if (v == 4) d.Detail(Line({x0 + 12, 12.5f}, {x0 + L - 6, 12.5f}, 1.2f), HighlightOf(k.frame));
}

void Revolver(Drawing& d, const GunLook& k, int v) {
    // The barrel starts at x = 33, so the muzzle lies at 55 for variant 1, 60 for variant 2 and 57
    // otherwise.
    const float barrel = v == 1 ? 22.0f : (v == 2 ? 27.0f : 24.0f);
    d.Body(Poly({{9, 17}, {17, 18}, {15, 31}, {6, 30}, {6, 22}}, 1.8f), k.furniture);
    d.Detail(Circle({11.5f, 24.0f}, 1.3f), k.accent);
    TriggerGuard(d, k, 21, 19, 8, 6);
    d.Flat(Poly({{12, 10}, {14, 5}, {17.5f, 7}, {16, 10.5f}}), k.metal);
    d.Body(Poly({{13, 9}, {33, 9}, {33, 19}, {24, 21}, {15, 20}}, 1.2f), k.frame);
    const float bx = 33.0f;
    if (v == 1) {
        // Variant 1 gets one deep barrel with a groove along it. The others get a slimmer barrel
        // with a short housing below that covers 55% of its length, up to x = 47.85 for variant 2.
        d.Body(Box2(bx, 8.5f, bx + barrel, 16.5f, 2.0f), k.frame);
        d.Ink(Line({bx + 2, 14.0f}, {bx + barrel - 2, 14.0f}, 0.8f));
    } else {
        d.Body(Box2(bx, 9.5f, bx + barrel, 15.0f, 1.5f), k.frame);
        d.Flat(Box2(bx + 2, 15.0f, bx + barrel * 0.55f, 18.0f, 1.2f), k.frame);
    }
    // The front sight is placed back from the muzzle, so it moves with the barrel length: from 51
    // to 54 for variant 1.
    d.Flat(Poly({{bx + barrel - 4, 9.5f}, {bx + barrel - 1.5f, 6.5f}, {bx + barrel - 1, 9.5f}}), k.metal);
    // The cylinder lies within the frame's width, so it must come after the frame or it would be
    // hidden.
    d.Body(Box2(19, 8, 32, 20, 3.0f), k.metal);
    d.Ink(Line({21, 11.5f}, {30, 11.5f}, 0.9f));
    d.Ink(Line({21, 16.5f}, {30, 16.5f}, 0.9f));
    if (v == 2) {
        for (float x : {36.0f, 42.0f, 48.0f}) d.Detail(Circle({x, 12.2f}, 1.1f), HighlightOf(k.frame));
    }
}

// Variants 0 to 5 combine a stock, a magazine, a barrel and a sight, each chosen by its own test
// on v. A new variant has to be checked against every one of these tests, because it would
// otherwise take their fallback parts.
void Smg(Drawing& d, const GunLook& k, int v) {
    // Stock first, behind everything.
    switch (v) {
        case 0:
        case 4:
            d.Flat(Polyline({{19, 14}, {5, 15}, {5, 24}, {19, 21}}, 2.4f), k.metal);
            break;
        case 1:
        case 5:
            d.Body(Poly({{4, 14}, {18, 12}, {18, 21}, {6, 25}}, 1.5f), k.furniture);
            break;
        case 3:
            d.Flat(Box2(5, 13, 19, 15.5f, 1.0f), k.metal);
            d.Flat(Box2(5, 19, 19, 21.5f, 1.0f), k.metal);
            d.Flat(Box2(3, 12, 7, 23, 1.5f), k.furniture);
            break;
        // Variant 2 ends up here and has no stock.
        default:
            break;
    }
    d.Body(Poly({{25, 22}, {33, 22}, {30, 35}, {22, 35}}, 1.5f), k.furniture);
    // Variant 5 carries its magazine in the grip, so the plate shows below the grip's end at y =
    // 35, and the tests that follow draw no magazine in front of the trigger.
    if (v == 5) d.Flat(Box2(21.5f, 34, 29.5f, 40, 1.2f), k.metal);
    // Variant 4 has a drum, 1 and 3 a magazine that slants forward, and 0 and 2 a nearly straight
    // one.
    if (v == 4) {
        d.Body(Circle({42.0f, 30.0f}, 8.5f), k.metal);
        d.Detail(Circle({42.0f, 30.0f}, 3.0f), ShadowOf(k.metal));
    } else if (v == 1 || v == 3) {
        d.Body(Poly({{38, 22}, {45, 22}, {50, 37}, {43, 39}}, 1.0f), k.metal);
    } else if (v != 5) {
        d.Body(Poly({{38, 22}, {45, 22}, {46, 39}, {39, 39}}, 1.0f), k.metal);
    }
    TriggerGuard(d, k, 31, 22, 7, 5);
    // Variant 1 has a thick sleeve that reaches x = 72 and variant 2 a pierced one; the rest show
    // a thin barrel with a ring at the muzzle. All of them start at x = 52, under the receiver.
    if (v == 1) {
        d.Body(Box2(52, 12, 72, 21, 4.0f), k.metal);
        d.Ink(Line({56, 13.5f}, {56, 19.5f}, 0.9f));
    } else if (v == 2) {
        d.Body(Box2(52, 13, 69, 20, 2.0f), k.metal);
        for (float x : {55.0f, 59.0f, 63.0f}) d.Detail(Circle({x, 16.5f}, 1.2f), ink::kOutline);
    } else {
        d.Flat(Box2(52, 14, 67, 19, 1.5f), k.metal);
        d.Flat(Box2(64, 13, 69, 20, 1.5f), k.metal);
    }
    // The receiver comes after the stock, magazine, guard and barrel because it covers their inner
    // ends: the barrel starts at x = 52 and the receiver runs to 53.
    d.Body(Box2(18, 11, 53, 23, 3.0f), k.frame);
    d.Detail(Box2(33, 13.5f, 42, 16, 1.0f), ShadowOf(k.frame));
    d.Flat(Box2(47, 8, 50, 11, 0.5f), k.metal);
    d.Flat(Box2(21, 8, 25, 11, 0.5f), k.metal);
    // Variants 3 and 5 carry a sight that overlaps the small rear sight and dips to y = 9, while
    // the receiver's top is at 11.
    if (v == 3 || v == 5) {
        d.Flat(Box2(28, 3.5f, 40, 9, 2.0f), pal::kCharcoal);
        d.Detail(Circle({37.5f, 6.2f}, 1.6f), Glow(k.accent, {37.5f, 6.2f}, 1.6f));
    }
    if (v == 4) d.Detail(Line({22, 20}, {50, 20}, 1.2f), k.accent);
}

void Rifle(Drawing& d, const GunLook& k, int v) {
    // Variants 2 and 6 have a layout of their own, with the magazine behind the grip. They are
    // finished inside this branch and return, so the code after it handles only the other
    // variants.
    const bool bullpup = v == 2 || v == 6;
    if (bullpup) {
        d.Body(Poly({{22, 24}, {30, 24}, {32, 37}, {24, 37}}, 1.0f), k.metal);
        d.Body(Poly({{44, 24}, {52, 24}, {49, 36}, {41, 36}}, 1.5f), k.furniture);
        TriggerGuard(d, k, 50, 24, 7, 5);
        d.Body(Box2(74, 15.5f, 92, 20.5f, 1.5f), k.metal);
        d.Flat(Box2(90, 14, 98, 22, 2.0f), k.metal);
        // The long body serves as stock and receiver in one and hides the tops of the magazine and
        // grip, which start at y = 24 while the body reaches 26.
        d.Body(Box2(6, 11, 76, 26, 5.0f), k.frame);
        d.Detail(Box2(8, 13, 12, 24, 1.5f), ShadowOf(k.frame));
        d.Detail(Box2(60, 18, 72, 20, 1.0f), ShadowOf(k.frame));
        d.Flat(Polyline({{30, 11}, {33, 5}, {62, 5}, {66, 11}}, 2.6f), k.frame);
        if (v == 6) {
            // Each stripe is 5 wide and leans back by 3 over the body's full height: the first
            // runs from 18–23 at the top to 15–20 at the bottom.
            for (float x : {18.0f, 30.0f, 42.0f})
                d.Detail(Poly({{x, 11}, {x + 5, 11}, {x + 2, 26}, {x - 3, 26}}), pal::kCharcoal);
        }
        return;
    }
    switch (v) {
        case 0:
        case 7:
            d.Body(Poly({{5, 15}, {31, 13}, {31, 22}, {7, 29}}, 1.5f), k.furniture);
            break;
        case 3:
            d.Flat(Polyline({{31, 14}, {6, 16}, {6, 26}, {31, 21}}, 2.6f), k.metal);
            break;
        // Of the variants 0 to 7, this leaves 1, 4 and 5, since 2 and 6 have already returned.
        default:
            d.Body(Poly({{5, 14}, {31, 13}, {31, 23}, {5, 27}}, 1.5f), k.furniture);
            d.Detail(Box2(4.5f, 14.5f, 7.5f, 26.5f, 1.0f), ShadowOf(k.furniture));
            break;
    }
    d.Body(Poly({{38, 22}, {46, 22}, {43, 34}, {35, 34}}, 1.5f), k.furniture);
    // Only 0 and 4 are left among the even variants here, and they get the magazine that slants
    // forward; the odd ones get a straight one.
    if (v % 2 == 0) {
        d.Body(Poly({{51, 22}, {59, 22}, {65, 36}, {57, 39}}, 1.0f), k.metal);
    } else {
        d.Body(Poly({{51, 22}, {58, 22}, {59, 37}, {52, 37}}, 1.0f), k.metal);
    }
    TriggerGuard(d, k, 44, 22, 7, 5);
    d.Body(Box2(87, 15.5f, 100, 19.5f, 1.5f), k.metal);
    d.Flat(Box2(98, 14, 104, 21, 1.5f), k.metal);
    d.Flat(Poly({{88, 15.5f}, {90, 9}, {92, 15.5f}}), k.metal);
    // The fore-end runs to x = 89 and covers the start of the barrel at 87. The receiver painted
    // after it covers its rear end in the same way.
    d.Body(Box2(64, 13, 89, 22, 3.0f), k.furniture);
    for (float x : {70.0f, 75.0f, 80.0f}) d.Ink(Line({x, 15.5f}, {x, 19.5f}, 0.9f));
    // For variants 0 and 7 a tube lies directly on the fore-end, whose top is at y = 13.
    if (v == 0 || v == 7) d.Flat(Box2(64, 9.5f, 86, 13, 1.5f), k.metal);
    d.Body(Box2(30, 12, 66, 23, 2.5f), k.frame);
    d.Detail(Box2(46, 14.5f, 56, 17, 1.0f), ShadowOf(k.frame));
    // Fittings on the receiver are added after it: a carrying handle, a small sight or a long
    // scope. Variant 0 has none.
    switch (v) {
        case 1:
            d.Flat(Polyline({{37, 12}, {39, 6}, {55, 6}, {57, 12}}, 2.6f), k.frame);
            break;
        case 3:
        case 5:
            d.Flat(Box2(40, 6.5f, 52, 12, 2.0f), pal::kCharcoal);
            d.Detail(Circle({49.5f, 9.2f}, 1.7f), Glow(k.accent, {49.5f, 9.2f}, 1.7f));
            break;
        case 4:
            d.Flat(Box2(38, 5, 58, 10, 2.5f), pal::kCharcoal);
            d.Flat(Box2(55, 4, 60, 11, 2.0f), pal::kCharcoal);
            d.Detail(Box2(58.5f, 5, 59.5f, 10, 0.4f), k.accent);
            break;
        case 7:
            // The studs are unevenly spaced because they leave room for the dark port between x =
            // 46 and 56.
            for (float x : {36.0f, 42.0f, 60.0f}) d.Detail(Circle({x, 17.5f}, 1.2f), HighlightOf(k.frame));
            break;
        default:
            break;
    }
}

void Shotgun(Drawing& d, const GunLook& k, int v) {
    const bool sawn = v == 2;
    // Most parts in front of the receiver are measured from this muzzle end, so the sawn variant
    // is shortened by this one value.
    const float end = sawn ? 72.0f : 100.0f;
    if (v == 3) {
        d.Flat(Polyline({{30, 13}, {8, 14}, {8, 23}, {30, 20}}, 2.6f), k.metal);
        d.Body(Poly({{33, 20}, {40, 20}, {37, 32}, {30, 32}}, 1.5f), k.furniture);
    } else if (sawn) {
        d.Body(Poly({{14, 16}, {30, 11}, {31, 21}, {20, 25}, {16, 31}, {9, 29}}, 1.8f), k.furniture);
    } else {
        d.Body(Poly({{4, 15}, {30, 11}, {31, 21}, {6, 27}}, 1.8f), k.furniture);
    }
    TriggerGuard(d, k, 33, 20, 8, 5);
    // Variant 1 has two barrels, one above the other, and a fixed fore-end. The others have a
    // single barrel with a sliding pump.
    if (v == 1) {
        d.Body(Box2(44, 9.5f, end, 14.5f, 2.0f), k.metal);
        d.Body(Box2(44, 14.5f, end, 19.5f, 2.0f), k.metal);
        d.Body(Box2(46, 18.5f, 72, 23.5f, 2.0f), k.furniture);
    } else {
        d.Body(Box2(44, 10.5f, end, 15.5f, 2.0f), k.metal);
        if (v == 3 || v == 5) {
            d.Body(Box2(52, 8.5f, end - 14, 13.5f, 2.0f), pal::kCharcoal);
            // With the muzzle at 100 the shield spans 52 to 86 and the holes fall at 56, 62, 68,
            // 74 and 80. The limit of end − 16 keeps them clear of its front edge.
            for (float x = 56.0f; x < end - 16; x += 6.0f) d.Detail(Circle({x, 11.0f}, 1.1f), ink::kOutline);
        }
        // In variant 4 a drum takes the place of the tube under the barrel.
        if (v == 4) {
            d.Body(Circle({50.0f, 27.0f}, 9.0f), k.metal);
            d.Detail(Circle({50.0f, 27.0f}, 3.2f), ShadowOf(k.metal));
        } else {
            d.Flat(Box2(46, 15.5f, end - 12, 19.5f, 2.0f), ShadowOf(k.metal));
        }
        // The sawn gun's pump sits further back, from 50 to 68, so it stays behind the muzzle at
        // 72.
        const float pump = sawn ? 50.0f : 58.0f;
        d.Body(Box2(pump, 14, pump + 18, 22, 3.5f), k.furniture);
        // The first groove is 4 in from the pump's rear edge and the limit keeps the last one
        // inside: 54, 57.5, 61 and 64.5 on the sawn gun.
        for (float x = pump + 4; x < pump + 16; x += 3.5f) d.Ink(Line({x, 16}, {x, 20}, 0.9f));
    }
    d.Flat(Circle({end - 2.5f, 9.5f}, 1.3f), k.accent);
    // The receiver closes the joint between the stock, which ends at x = 30 or a little beyond,
    // and the barrel parts that start at 44.
    d.Body(Box2(28, 10, 46, 21, 2.0f), k.frame);
    d.Detail(Box2(32, 12.5f, 41, 15, 1.0f), ShadowOf(k.frame));
}

// The variant matters in three places only: 1 and 3 add a bipod, and 5 has a scope in the frame
// colour and studs on the fore-end. Variants 0, 2 and 4 share one shape and differ by their
// colours.
void Sniper(Drawing& d, const GunLook& k, int v) {
    d.Body(Poly({{4, 16}, {36, 14}, {36, 24}, {27, 24}, {22, 31}, {6, 31}}, 1.5f), k.furniture);
    d.Detail(Box2(10, 17, 30, 19, 1.0f), HighlightOf(k.furniture));
    if (v == 1 || v == 3) {
        // The legs are drawn at a shallow angle towards the muzzle, as if folded. They come before
        // the barrel and fore-end, so their upper ends are covered.
        d.Flat(Line({96, 24}, {112, 30}, 2.2f), k.metal);
        d.Flat(Line({98, 24}, {114, 27}, 2.2f), k.metal);
    }
    d.Body(Poly({{38, 24}, {45, 24}, {42, 34}, {35, 34}}, 1.5f), k.furniture);
    d.Flat(Box2(56, 24, 64, 32, 1.5f), k.metal);
    TriggerGuard(d, k, 45, 24, 7, 5);
    d.Body(Box2(72, 17.5f, 124, 21.5f, 1.5f), k.metal);
    d.Body(Box2(121, 15.5f, 131, 23.5f, 2.0f), k.metal);
    d.Ink(Line({125, 17}, {125, 22}, 1.0f));
    d.Ink(Line({128, 17}, {128, 22}, 1.0f));
    d.Body(Box2(68, 16, 98, 24, 3.0f), k.furniture);
    d.Body(Box2(34, 15, 72, 25, 2.0f), k.frame);
    // The bolt handle starts inside the frame, whose lower edge is at y = 25, so it has to be
    // painted after the frame to be seen whole.
    d.Flat(Line({52, 24}, {55, 29}, 2.0f), k.metal);
    d.Flat(Circle({55.5f, 29.5f}, 2.4f), k.metal);
    // Scope.
    const Color scope = v == 5 ? k.frame : pal::kCharcoal;
    // The mounts bridge the gap between the scope tube, which ends at y = 12, and the top of the
    // frame at 15. The tube is painted over their upper ends.
    d.Flat(Box2(46, 11, 49, 15.5f, 0.5f), k.metal);
    d.Flat(Box2(62, 11, 65, 15.5f, 0.5f), k.metal);
    d.Body(Box2(38, 5, 45, 13, 2.5f), scope);
    d.Body(Box2(43, 6, 70, 12, 3.0f), scope);
    d.Body(Box2(67, 3.5f, 78, 13.5f, 3.0f), scope);
    d.Detail(Box2(76, 5, 77.5f, 12, 0.7f), Glow(k.accent, {76.7f, 8.5f}, 4.0f));
    d.Detail(Circle({55.0f, 5.5f}, 1.8f), k.metal);
    if (v == 5) {
        for (float x : {80.0f, 88.0f}) d.Detail(Circle({x, 20.0f}, 1.2f), HighlightOf(k.furniture));
    }
}

void MachineGun(Drawing& d, const GunLook& k, int v) {
    d.Body(Poly({{4, 16}, {30, 14}, {30, 26}, {6, 31}}, 1.5f), k.furniture);
    // Variant 2 has no bipod. For the others the legs come early, so the barrel sleeve hides their
    // tops at y = 26.
    if (v != 2) {
        d.Flat(Line({93, 26}, {86, 45}, 2.4f), k.metal);
        d.Flat(Line({95, 26}, {103, 45}, 2.4f), k.metal);
    }
    d.Body(Poly({{36, 26}, {44, 26}, {41, 38}, {33, 38}}, 1.5f), k.furniture);
    TriggerGuard(d, k, 42, 26, 7, 5);
    if (v == 1) {
        d.Body(Circle({58.0f, 35.0f}, 10.0f), k.metal);
        d.Detail(Circle({58.0f, 35.0f}, 3.5f), ShadowOf(k.metal));
    } else {
        // Every variant but 1 has an ammunition box here, navy for variant 3 and olive for the
        // rest; variant 1 has a drum.
        d.Body(Box2(49, 27, 69, 42, 2.0f), v == 3 ? pal::kNavy : pal::kOlive);
        d.Detail(Box2(55, 30, 63, 33, 1.0f), pal::kSand);
    }
    // Four cartridges hang beside the box, each 3 further right and 2.5 lower than the last: their
    // tops run from (70, 27) to (79, 34.5).
    for (int i = 0; i < 4; ++i) {
        const float x = 70.0f + 3.0f * static_cast<float>(i);
        d.Flat(Box2(x, 27 + 2.5f * static_cast<float>(i), x + 2.4f, 32 + 2.5f * static_cast<float>(i), 1.0f),
               pal::kBrass);
    }
    d.Body(Box2(97, 18, 110, 22.5f, 1.5f), k.metal);
    d.Flat(Box2(108, 16.5f, 113, 24, 1.5f), k.metal);
    d.Body(Box2(72, 15, 99, 25, 3.0f), k.metal);
    for (float x : {77.0f, 83.0f, 89.0f, 95.0f}) d.Detail(Circle({x, 20.0f}, 1.3f), ink::kOutline);
    // The receiver overlaps the stock, the box and the sleeve, so the handle, sight and stripes
    // that lie on it can only follow after this line.
    d.Body(Box2(30, 13, 74, 27, 3.0f), k.frame);
    d.Ink(Line({34, 17}, {70, 17}, 0.9f));
    d.Flat(Polyline({{52, 13}, {54, 7}, {66, 7}, {68, 13}}, 2.6f), k.metal);
    if (v == 2) {
        d.Flat(Box2(36, 6, 48, 12, 2.0f), pal::kCharcoal);
        d.Detail(Circle({45.5f, 9.0f}, 1.7f), Glow(k.accent, {45.5f, 9}, 1.7f));
    }
    if (v == 4) {
        for (float x : {38.0f, 50.0f, 62.0f})
            d.Detail(Poly({{x, 13}, {x + 5, 13}, {x + 2, 27}, {x - 3, 27}}), pal::kCharcoal);
    }
}

void Minigun(Drawing& d, const GunLook& k, int v) {
    // Spent cases fall away down and to the left, from (38, 37) to (22, 45.8). The first starts
    // one unit below the housing's lower edge at 36.
    for (int i = 0; i < 5; ++i) {
        const float x = 38.0f - 4.0f * static_cast<float>(i);
        const float y = 37.0f + 2.2f * static_cast<float>(i);
        d.Flat(Box2(x, y, x + 3, y + 6, 1.0f), pal::kBrass);
    }
    d.Body(Poly({{14, 20}, {24, 18}, {24, 30}, {16, 34}}, 1.5f), k.furniture);
    // Three barrels 4 high, with gaps of 2 between them. They start at x = 52, under the housing
    // that ends at 55, and the clamps are added next so that they cross over all three.
    for (float y : {15.0f, 21.0f, 27.0f}) d.Body(Box2(52, y, 100, y + 4, 1.5f), k.metal);
    for (float x : {64.0f, 88.0f}) d.Flat(Box2(x, 13, x + 5, 33, 1.5f), k.frame);
    d.Flat(Box2(98, 13, 103, 33, 2.0f), k.metal);
    d.Flat(Polyline({{28, 12}, {32, 4}, {46, 4}, {50, 12}}, 3.0f), k.furniture);
    d.Body(Box2(24, 12, 55, 36, 7.0f), k.frame);
    d.Detail(Circle({39.0f, 24.0f}, 5.0f), ShadowOf(k.frame));
    d.Detail(Circle({39.0f, 24.0f}, 2.0f), k.accent);
    // Variants 1 and 2 differ from the plain gun only by one mark on the housing, a yellow stripe
    // or a light line.
    if (v == 2) d.Detail(Line({28, 31}, {50, 31}, 1.2f), HighlightOf(k.frame));
    if (v == 1) d.Detail(Poly({{28, 14}, {34, 14}, {30, 34}, {26, 34}}), pal::kYellow);
}

void Launcher(Drawing& d, const GunLook& k, int v) {
    // Parity picks the weapon: even variants are a shoulder tube with a warhead in front, odd ones
    // a short barrel behind which sits a large cylinder. The odd branch does not look at v again,
    // so its variants differ only by colour.
    if (v % 2 == 0) {
        d.Body(Poly({{4, 10}, {20, 14}, {20, 25}, {4, 29}}, 1.0f), k.metal);
        d.Body(Poly({{46, 26}, {53, 26}, {51, 38}, {44, 38}}, 1.5f), k.furniture);
        d.Body(Poly({{66, 26}, {72, 26}, {71, 36}, {65, 36}}, 1.5f), k.furniture);
        TriggerGuard(d, k, 52, 26, 7, 5);
        const Color warhead = v == 4 ? pal::kYellow : pal::kRed;
        // Painted from the nose backwards: the collar covers the warhead's base at x = 94, and the
        // tube then covers the collar's rear, which starts at 88.
        d.Body(Poly({{94, 10}, {110, 19.5f}, {94, 29}}, 1.5f), warhead);
        d.Body(Box2(88, 13, 97, 26, 2.0f), k.frame);
        d.Body(Box2(18, 12, 92, 27, 6.0f), k.frame);
        for (float x : {30.0f, 78.0f}) d.Detail(Box2(x, 12.5f, x + 4, 26.5f, 1.0f), ShadowOf(k.frame));
        d.Flat(Box2(56, 5, 68, 12, 2.0f), pal::kCharcoal);
        d.Detail(Circle({65.0f, 8.5f}, 1.7f), Glow(k.accent, {65, 8.5f}, 1.7f));
        if (v == 2) d.Detail(Line({36, 16}, {74, 16}, 1.4f), HighlightOf(k.frame));
    } else {
        d.Flat(Polyline({{34, 16}, {8, 17}, {8, 27}, {34, 24}}, 2.6f), k.metal);
        d.Body(Poly({{38, 30}, {45, 30}, {43, 41}, {36, 41}}, 1.5f), k.furniture);
        d.Body(Poly({{76, 26}, {82, 26}, {81, 37}, {75, 37}}, 1.5f), k.furniture);
        d.Body(Box2(60, 13, 104, 27, 4.0f), k.frame);
        d.Flat(Box2(100, 11.5f, 108, 28.5f, 2.5f), k.metal);
        for (float x : {68.0f, 90.0f}) d.Detail(Box2(x, 13.5f, x + 3, 26.5f, 1.0f), ShadowOf(k.frame));
        // The cylinder overlaps the rear of the barrel from x = 60 to 64 and hides the joint. Its
        // three chambers are spaced 6 apart about y = 22, the middle of the cylinder.
        d.Body(Box2(32, 10, 64, 34, 7.0f), k.metal);
        for (float y : {16.0f, 22.0f, 28.0f}) d.Detail(Circle({48.0f, y}, 2.0f), ShadowOf(k.metal));
        d.Flat(Box2(44, 4, 56, 10, 2.0f), pal::kCharcoal);
        d.Detail(Circle({53.0f, 7.0f}, 1.6f), Glow(k.accent, {53, 7}, 1.6f));
    }
}

void Blaster(Drawing& d, const GunLook& k, int v) {
    // The point where the muzzle glow is painted at the end. Variants 1 and 4 have a pointed body
    // that reaches x = 80, so their glow sits further out.
    const Vec2 tip{v == 1 || v == 4 ? 80.0f : 74.0f, 19.5f};
    switch (v) {
        case 0:
        case 6: {
            d.Body(Poly({{18, 24}, {28, 24}, {25, 37}, {15, 37}}, 2.0f), k.furniture);
            d.Flat(Poly({{20, 10}, {14, 2}, {26, 8}}), k.accent);
            d.Body(Box2(44, 16, 70, 23, 3.0f), k.metal);
            // The rings stand across the barrel, which is 7 high; variant 6 differs from 0 only in
            // having taller ones.
            for (float x : {50.0f, 58.0f, 66.0f}) d.Body(Ellipse({x, 19.5f}, 2.6f, v == 6 ? 10.0f : 8.5f), k.accent);
            d.Body(Ellipse({32.0f, 19.0f}, 16.0f, 11.0f), k.frame);
            d.Detail(Circle({30.0f, 18.0f}, 4.5f), Glow(k.accent, {30, 18}, 4.5f));
            break;
        }
        case 1:
        case 4: {
            d.Body(Poly({{26, 24}, {34, 24}, {31, 36}, {23, 36}}, 1.5f), k.furniture);
            d.Body(Poly({{6, 15}, {40, 10}, {72, 12}, {80, 18}, {72, 24}, {40, 27}, {9, 26}}, 1.5f), k.frame);
            // The radius of 30 matches the length of the strip, not its height, so the light fades
            // along the gun towards both ends.
            d.Detail(Poly({{14, 19}, {70, 17}, {70, 20}, {14, 22}}), Glow(k.accent, {44, 19}, 30.0f));
            if (v == 4) d.Flat(Box2(30, 5, 50, 10, 2.0f), k.metal);
            break;
        }
        case 2: {
            d.Body(Poly({{18, 26}, {26, 26}, {23, 38}, {15, 38}}, 1.5f), k.furniture);
            d.Body(Box2(40, 12, 72, 27, 5.0f), k.metal);
            for (float x : {46.0f, 54.0f, 62.0f}) d.Flat(Box2(x, 10, x + 4, 29, 1.5f), k.accent);
            d.Body(Box2(8, 9, 44, 30, 8.0f), k.frame);
            d.Detail(Circle({26.0f, 19.5f}, 6.0f), Glow(k.accent, {26, 19.5f}, 6.0f));
            break;
        }
        case 3: {
            d.Body(Poly({{24, 24}, {32, 24}, {29, 36}, {21, 36}}, 2.0f), k.furniture);
            d.Body(Box2(40, 15, 70, 24, 4.5f), k.frame);
            d.Body(Box2(10, 13, 46, 27, 7.0f), k.frame);
            // The paint is centred at (28, 7), up and left of the ball's own centre at (30, 9),
            // which makes the ball look round and lit from that side.
            d.Body(Circle({30.0f, 9.0f}, 7.0f), Paint::Radial(pal::kWhite, k.accent, {28, 7}, 7.0f));
            d.Detail(Circle({27.5f, 6.5f}, 1.8f), pal::kWhite);
            break;
        }
        // As the fallback, this also takes any variant that has no case above. The glow at y =
        // 19.5 falls in the open space between the two prongs.
        default: {  // 5: twin prongs
            d.Body(Poly({{22, 24}, {30, 24}, {27, 36}, {19, 36}}, 1.5f), k.furniture);
            d.Body(Poly({{50, 12}, {74, 9}, {76, 13}, {52, 17}}, 1.0f), k.metal);
            d.Body(Poly({{50, 22}, {76, 26}, {74, 30}, {50, 27}}, 1.0f), k.metal);
            d.Body(Box2(8, 11, 54, 28, 6.0f), k.frame);
            d.Detail(Box2(16, 17, 46, 21, 2.0f), k.accent);
            break;
        }
    }
    // Shared by every variant and painted last, so no barrel or body can cover the glow.
    d.Detail(Circle(tip, 3.2f), Glow(k.accent, tip, 3.2f));
}

}  // namespace

// The variant is passed on unchecked, and its valid range depends on the kind, so the model must
// hold a matching pair. The drawing is returned without being rendered, which leaves the caller
// free to place it.
Drawing DrawGun(const GunModel& model) {
    Drawing d(GunStyle());
    // There is no default case: a kind that is not listed here would come back as a drawing with
    // no parts.
    switch (model.kind) {
        case GunKind::Pistol:
            Pistol(d, model.look, model.variant);
            break;
        case GunKind::Revolver:
            Revolver(d, model.look, model.variant);
            break;
        case GunKind::Smg:
            Smg(d, model.look, model.variant);
            break;
        case GunKind::Rifle:
            Rifle(d, model.look, model.variant);
            break;
        case GunKind::Shotgun:
            Shotgun(d, model.look, model.variant);
            break;
        case GunKind::Sniper:
            Sniper(d, model.look, model.variant);
            break;
        case GunKind::MachineGun:
            MachineGun(d, model.look, model.variant);
            break;
        case GunKind::Minigun:
            Minigun(d, model.look, model.variant);
            break;
        case GunKind::Launcher:
            Launcher(d, model.look, model.variant);
            break;
        case GunKind::Blaster:
            Blaster(d, model.look, model.variant);
            break;
    }
    return d;
}

}  // namespace atlasgen
