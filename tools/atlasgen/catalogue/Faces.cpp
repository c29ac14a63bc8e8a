// Eyes, mouths and whatever covers them, for a head facing right.
#include "catalogue/Gunman.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"

namespace atlasgen {
namespace {

// Maps face coordinates to the canvas. Features are given relative to the head's centre for a head
// of radius 17.5, with x towards the face and y down. P places a point, S scales a length; a raw
// number passed without either would not follow the head's size.
struct Frame {
    Vec2 c;
    float k;
    Vec2 P(float dx, float dy) const { return {c.x + dx * k, c.y + dy * k}; }
    float S(float v) const { return v * k; }
};

// Both eyes lie right of the centre because the head looks right. The glint is offset up and
// forward from each eye, and the brows come last.
void Eyes(Drawing& d, const Frame& f) {
    for (float x : {7.0f, 14.0f}) {
        d.Ink(Ellipse(f.P(x, -1), f.S(2.1f), f.S(2.9f)));
        d.Detail(Circle(f.P(x + 0.7f, -2.2f), f.S(0.85f)), pal::kWhite);
    }
    d.Ink(Line(f.P(4.5f, -6.5f), f.P(9, -7.2f), f.S(1.6f)));
    d.Ink(Line(f.P(12, -7.2f), f.P(16, -6.5f), f.S(1.6f)));
}

void Mouth(Drawing& d, const Frame& f) {
    // The middle point is 1.3 lower than the ends, which makes the line a smile.
    d.Ink(Polyline({f.P(7.5f, 8), f.P(10.5f, 9.3f), f.P(13.5f, 8)}, f.S(1.4f)));
}

}  // namespace

// Adds the features to a Drawing the caller owns and renders. The head disc isn't added here, so
// it has to be in place beforehand. Ear, nose and cheek go on first for every face; the switch
// then adds eyes, mouth and whatever covers them.
void AddFace(Drawing& d, const FigureFrame& ff, Face face, Color skin, Color hair, Color accent) {
    // With a head radius of 35 the scale is 2, so P(7, -1) lands 14 right of the centre and 2
    // above it.
    const Frame f{ff.head, ff.headRadius / 17.5f};
    const Shape head = Circle(f.c, f.S(17.5f));
    // Ear at the back of the head and a small nose at the front edge.
    d.Flat(Circle(f.P(-5, 2), f.S(3.6f)), skin);
    d.Detail(Circle(f.P(-5, 2), f.S(1.5f)), ShadowOf(skin));
    d.Flat(Circle(f.P(17, 3), f.S(2.8f)), skin);
    d.Detail(Ellipse(f.P(11, 5), f.S(2.6f), f.S(1.5f)), WithAlpha(pal::kPink, 0.45f));

    // Sunglasses, visor and goggles skip Eyes since they cover them. Moustache, beard, mask, clown
    // nose and fangs skip Mouth, as they hide it or draw their own. A value without a case would
    // get neither.
    switch (face) {
        case Face::Sunglasses:
            d.Ink(Line(f.P(-4, -2), f.P(5, -2), f.S(1.5f)));
            d.Flat(
                Box2(f.P(4, -5).x, f.P(4, -5).y, f.P(17.5f, 2).x, f.P(17.5f, 2).y, f.S(2.5f)) & head.Inflated(f.S(1)),
                pal::kBlack);
            d.Detail(Line(f.P(7, -3), f.P(10, -3), f.S(1.2f)), Color{1, 1, 1, 0.7f});
            Mouth(d, f);
            break;
        case Face::Visor:
            d.Flat(Box2(f.P(0, -6).x, f.P(0, -6).y, f.P(19, 2).x, f.P(19, 2).y, f.S(3)), pal::kCharcoal);
            d.Detail(Box2(f.P(3, -3.2f).x, f.P(3, -3.2f).y, f.P(17, -0.8f).x, f.P(17, -0.8f).y, f.S(1)),
                     Paint::Linear(accent, pal::kWhite, f.P(3, -2), f.P(17, -2)));
            Mouth(d, f);
            break;
        case Face::EyePatch:
            Eyes(d, f);
            d.Ink(Line(f.P(-12, -11), f.P(12, -4), f.S(1.4f)));
            // The patch follows Eyes and the strap, so it hides the nearer eye, centred at 7 and
            // smaller than the patch, as well as the strap behind it.
            d.Flat(Ellipse(f.P(7, -1), f.S(4), f.S(4.5f)), pal::kBlack);
            Mouth(d, f);
            break;
        case Face::Goggles:
            // The strap ends at x 6, beneath the first lens, which is centred at 7 with radius 4.2
            // and drawn later; its cut end therefore never shows.
            d.Flat(Box2(f.P(-17, -6).x, f.P(-17, -6).y, f.P(6, -6).x, f.P(6, -2).y, f.S(1.5f)) & head.Inflated(f.S(1)),
                   pal::kCharcoal);
            for (float x : {7.0f, 14.5f}) {
                d.Flat(Circle(f.P(x, -2), f.S(4.2f)), accent);
                d.Detail(Circle(f.P(x, -2), f.S(2.6f)), Paint::Radial(pal::kWhite, pal::kCyan, f.P(x - 1, -3), f.S(3)));
            }
            Mouth(d, f);
            break;
        case Face::Glasses:
        case Face::Monocle:
            Eyes(d, f);
            if (face == Face::Glasses) {
                d.Ink(Ring(f.P(7, -1), f.S(4), f.S(1.3f)));
                d.Ink(Ring(f.P(15, -1), f.S(3.6f), f.S(1.3f)));
                d.Ink(Line(f.P(-4, -2), f.P(3, -2), f.S(1.2f)));
            } else {
                d.Flat(Ring(f.P(14, -1), f.S(4), f.S(1.4f)), pal::kGold);
                d.Ink(Polyline({f.P(10.5f, 2), f.P(9, 10), f.P(6, 14)}, f.S(0.8f)));
            }
            Mouth(d, f);
            break;
        case Face::Moustache:
            Eyes(d, f);
            d.Flat(Poly({f.P(5, 6), f.P(11, 4.5f), f.P(17, 6), f.P(18, 9), f.P(11, 7.5f), f.P(4, 9)}, f.S(0.8f)), hair);
            break;
        case Face::Beard:
        case Face::Stubble: {
            Eyes(d, f);
            // The head grown by 1.2 and cut to the part below y 3 and in front of x -7, so the
            // edge follows the jaw.
            const Shape beard = head.Inflated(f.S(1.2f)) & Below(f.P(0, 3).y) & RightOf(f.P(-7, 0).x);
            if (face == Face::Beard) {
                const Shape chin = Poly({f.P(-4, 12), f.P(9, 22), f.P(16, 11)}, f.S(2.5f));
                // The hole leaves skin around the lips, and the mouth line inked below falls
                // inside it. The moustache is a separate piece laid over the hole's top.
                d.Body((beard | chin) - Ellipse(f.P(11, 8.5f), f.S(4.5f), f.S(2.6f)), hair);
                d.Flat(Poly({f.P(6, 6), f.P(11, 4.8f), f.P(16.5f, 6), f.P(17, 8), f.P(11, 7), f.P(5.5f, 8)}, f.S(0.6f)),
                       hair);
                d.Ink(Polyline({f.P(8.5f, 9.8f), f.P(11, 10.6f), f.P(13.5f, 9.8f)}, f.S(1.4f)));
            } else {
                // Intersecting with the plain head takes off the 1.2 overhang that a full beard
                // needs, since stubble must not change the outline.
                d.Detail(beard & head, WithAlpha(hair, 0.35f));
                Mouth(d, f);
            }
            break;
        }
        case Face::Mask:
            Eyes(d, f);
            d.Body(head.Inflated(f.S(1.2f)) & Below(f.P(0, 3).y) & RightOf(f.P(-4, 0).x), accent);
            d.Ink(Line(f.P(-4, 3.5f), f.P(-12, -1), f.S(1.2f)));
            break;
        case Face::ClownNose:
            Eyes(d, f);
            d.Detail(Ellipse(f.P(10.5f, 10), f.S(5), f.S(3)), pal::kWhite);
            d.Ink(Polyline({f.P(6, 8), f.P(10.5f, 11), f.P(15, 8)}, f.S(1.5f)));
            // The red ball is larger than the small skin nose at (17, 3) and covers it completely.
            d.Body(Circle(f.P(17.5f, 3), f.S(4)), pal::kRed);
            break;
        case Face::Warpaint:
            Eyes(d, f);
            for (float y : {2.5f, 5.5f}) d.Detail(Line(f.P(4, y), f.P(9, y + 1), f.S(1.6f)), accent);
            Mouth(d, f);
            break;
        case Face::Scar:
            Eyes(d, f);
            d.Detail(Line(f.P(3, -9), f.P(8, 4), f.S(1.4f)), Hex(0xb0504a));
            for (float t : {0.3f, 0.6f}) {
                // Stitches cross the scar at 30 and 60 percent of its length. The point is already
                // in canvas units, so the offsets need S alone and not P.
                const Vec2 p = Lerp(f.P(3, -9), f.P(8, 4), t);
                d.Detail(Line(p + Vec2{-f.S(2), f.S(0.6f)}, p + Vec2{f.S(2), -f.S(0.6f)}, f.S(1)), Hex(0xb0504a));
            }
            Mouth(d, f);
            break;
        case Face::Fangs:
            Eyes(d, f);
            d.Ink(Polyline({f.P(6.5f, 8), f.P(10.5f, 9.3f), f.P(14.5f, 8)}, f.S(1.4f)));
            d.Detail(Poly({f.P(8, 8.3f), f.P(9.3f, 12), f.P(10, 8.8f)}), pal::kWhite);
            d.Detail(Poly({f.P(11.5f, 8.9f), f.P(12.4f, 12.2f), f.P(13.5f, 8.5f)}), pal::kWhite);
            break;
        case Face::Plain:
            Eyes(d, f);
            Mouth(d, f);
            break;
    }
}

}  // namespace atlasgen
