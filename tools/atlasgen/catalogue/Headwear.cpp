// Hair and hats, drawn for a head facing right. Offsets are written for a head of radius
// 17.5 and scaled with the figure.
#include "catalogue/Gunman.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"

namespace atlasgen {
namespace {

// Converts offsets written for the reference head into picture coordinates. Positive dx points
// towards the face and negative dy points up, so a head of radius 35 gives k = 2, and P(10, -4)
// lands 20 in front of the centre and 8 above it.
struct Frame {
    Vec2 c;
    float k;
    Vec2 P(float dx, float dy) const { return {c.x + dx * k, c.y + dy * k}; }
    float S(float v) const { return v * k; }
    // The growth is in reference units and is scaled as well, so a covering keeps its proportion
    // to the skull: Head(1.8f) at k = 2 has radius 38.6.
    Shape Head(float grow = 0.0f) const { return Circle(c, S(17.5f + grow)); }
    Shape AboveAt(float dy) const { return Above(c.y + dy * k); }
};

// The ratio is taken from headRadius; FigureFrame::scale plays no part in the size of hair and
// hats.
Frame Of(const FigureFrame& f) {
    return {f.head, f.headRadius / 17.5f};
}

Shape Cone(const Frame& f, Vec2 baseLeft, Vec2 baseRight, Vec2 tip) {
    return Poly({f.P(baseLeft.x, baseLeft.y), f.P(tip.x, tip.y), f.P(baseRight.x, baseRight.y)}, f.S(1.2f));
}

}  // namespace

// Draws the hair that sits behind the head, so it has to be called before the skull is painted.
// Styles with nothing behind fall to the default; AddHairFront completes the others.
void AddHairBack(Drawing& d, const FigureFrame& ff, Hair hair, Color color) {
    const Frame f = Of(ff);
    switch (hair) {
        case Hair::Long:
            d.Body(Box2(f.P(-21, -12).x, f.P(-21, -12).y, f.P(3, 22).x, f.P(3, 22).y, f.S(8)), color);
            break;
        case Hair::Afro:
            // Radius 24, moved up and back, leaves a halo around the skull that is thickest at the
            // rear of the crown and only about 0.7 wide at the lower front.
            d.Body(Circle(f.P(-3, -5), f.S(24)), color);
            break;
        case Hair::Ponytail:
            d.Body(Ellipse(f.P(-21, 4), f.S(6), f.S(11)).Rotated(20, f.P(-21, 4)), color);
            break;
        case Hair::Bun:
            // The bun's centre is about 19.9 from the head's centre, outside the skull, so more
            // than half of it stays visible.
            d.Body(Circle(f.P(-6, -19), f.S(7)), color);
            break;
        default:
            break;
    }
}

void AddHairFront(Drawing& d, const FigureFrame& ff, Hair hair, Color color) {
    const Frame f = Of(ff);
    // The usual cap of hair: the top of the head and a sideburn at the back.
    const Shape cap = f.Head(1.3f) & (f.AboveAt(-6) | (LeftOf(f.P(-5, 0).x) & f.AboveAt(5)));
    switch (hair) {
        case Hair::Bald:
            d.Detail(Ellipse(f.P(-6, -12), f.S(4), f.S(2.2f)).Rotated(-25, f.P(-6, -12)), Color{1, 1, 1, 0.45f});
            break;
        // These four share the same front; AddHairBack supplies what sets the last three apart.
        // The extra polygon is a fringe over the forehead.
        case Hair::Short:
        case Hair::Long:
        case Hair::Ponytail:
        case Hair::Bun:
            d.Body(cap | Poly({f.P(4, -13), f.P(15, -10), f.P(6, -6)}, f.S(1)), color);
            break;
        case Hair::Spiky: {
            std::vector<Vec2> v{f.P(-18, 2)};
            const float xs[] = {-19, -16, -11, -6, 0, 6, 11, 16, 19};
            for (int i = 0; i < 9; ++i) {
                // Even indexes are tips and odd ones are valleys at -15. The tips get lower
                // towards the sides: x = 0 gives -27, x = -11 gives -23.15 and x = 19 gives
                // -20.35.
                v.push_back(f.P(xs[i], (i % 2 == 0) ? -27.0f + std::abs(xs[i]) * 0.35f : -15.0f));
            }
            v.push_back(f.P(17, -6));
            v.push_back(f.P(-5, -8));
            v.push_back(f.P(-10, 4));
            d.Body(Poly(v, f.S(1)) & f.Head(9.0f), color);
            break;
        }
        case Hair::Mohawk:
            d.Body(Poly({f.P(-14, -8), f.P(-12, -25), f.P(-4, -29), f.P(6, -28), f.P(12, -20), f.P(6, -14)}, f.S(1.5f)),
                   color);
            break;
        case Hair::Afro:
            d.Body(f.Head(2.0f) & f.AboveAt(-7), color);
            break;
        case Hair::Curly: {
            std::vector<Shape> curls;
            for (int i = 0; i < 7; ++i) {
                // Angles run from 180 to 360 degrees in steps of 30. Neighbouring centres are then
                // about 8.5 apart, less than a curl's diameter of 10.4, so the curls overlap
                // without gaps.
                const float a = 180.0f + 30.0f * static_cast<float>(i);
                curls.push_back(Circle(f.c + Direction(a) * f.S(16.5f), f.S(5.2f)));
            }
            curls.push_back(Circle(f.P(-16, 2), f.S(5)));
            // Uniting the curls first draws them as one body instead of several, and the cut at 4
            // trims the low curl at the back.
            d.Body(UnionOf(curls) & f.AboveAt(4), color);
            break;
        }
        case Hair::Slick:
            // The hair reaches down to 4 behind x = -6 and stops at -7 in front. The triangle cuts
            // a notch into that front edge, 5 wide at -7 and 10 wide at its upper end, -10.
            d.Body(f.Head(1.3f) & (f.AboveAt(-7) | LeftOf(f.P(-6, 0).x)) &
                       (f.AboveAt(4) - Poly({f.P(4, -10), f.P(9, -4), f.P(14, -10)})),
                   color);
            break;
    }
}

// Draws the parts of a hat that hang behind the head; AddHat must follow with the same hat to
// finish it. The last parameter is unnamed because no back part uses the accent.
void AddHatBack(Drawing& d, const FigureFrame& ff, Hat hat, Color color, Color) {
    const Frame f = Of(ff);
    switch (hat) {
        case Hat::Hood:
            // This is the same circle that AddHat cuts the hood's rim from; change both together
            // or the two halves no longer line up.
            d.Body(Circle(f.P(-3, -1), f.S(22)), color);
            break;
        case Hat::Ninja:
            // Both tails begin under the knot that AddHat later draws at (-18, -6), which hides
            // their wide ends.
            d.Flat(Taper(f.P(-17, -6), f.P(-29, 2), f.S(5), f.S(2.5f)), color);
            d.Flat(Taper(f.P(-17, -4), f.P(-27, 9), f.S(5), f.S(2.5f)), color);
            break;
        case Hat::Headband:
            d.Flat(Taper(f.P(-16, -8), f.P(-27, -1), f.S(4), f.S(2.5f)), color);
            d.Flat(Taper(f.P(-16, -7), f.P(-25, 5), f.S(4), f.S(2.5f)), color);
            break;
        case Hat::SpaceHelmet:
            d.Body(Box2(f.P(-25, 8).x, f.P(-25, 8).y, f.P(-12, 30).x, f.P(-12, 30).y, f.S(4)), pal::kLightGrey);
            break;
        default:
            break;
    }
}

// Draws the hat over a finished head. The face must already be painted, because the space helmet's
// glass tints it and the ninja mask leaves a slot through which it shows.
void AddHat(Drawing& d, const FigureFrame& ff, Hat hat, Color color, Color accent) {
    const Frame f = Of(ff);
    const Shape dome = f.Head(1.8f) & f.AboveAt(-4);
    switch (hat) {
        case Hat::None:
        case Hat::Hood: {
            // The face opening sits forward of the hood's centre: at dy 3 it reaches x 19.5 while
            // the hood's edge is near 18.6, so the rim is open at the front.
            if (hat == Hat::Hood)
                d.Body((Circle(f.P(-3, -1), f.S(22)) - Circle(f.P(3, 3), f.S(16.5f))) & f.AboveAt(16), color);
            break;
        }
        case Hat::Cap:
        case Hat::CapBack: {
            // Mirrors the peak: its outer corner is at x 27 for Cap and -27 for CapBack. The peak
            // goes before the dome, which covers its inner end.
            const float dir = hat == Hat::Cap ? 1.0f : -1.0f;
            d.Body(Poly({f.P(2 * dir, -7), f.P(27 * dir, -5), f.P(26 * dir, -2), f.P(2 * dir, -3)}, f.S(1.5f)),
                   Darker(color, 0.1f));
            d.Body(dome, color);
            d.Detail(Box2(f.P(-4, -11).x, f.P(-4, -11).y, f.P(4, -8).x, f.P(4, -8).y, f.S(1)), accent);
            d.Flat(Circle(f.P(0, -19.5f), f.S(2)), color);
            break;
        }
        case Hat::Beanie:
            d.Body(f.Head(2.2f) & f.AboveAt(-7), color);
            d.Body(Box2(f.P(-20, -12).x, f.P(-20, -12).y, f.P(20, -12).x, f.P(20, -6).y, f.S(3)), Darker(color, 0.12f));
            d.Body(Circle(f.P(0, -22), f.S(4.5f)), accent);
            break;
        case Hat::Cowboy:
        case Hat::Fedora: {
            // Sets the height of the crown: its peaks are at -29 and its crease at -26 for Cowboy,
            // against -26 and -23 for Fedora.
            const float h = hat == Hat::Cowboy ? 10.0f : 7.0f;
            d.Body(Poly({f.P(-11, -12), f.P(-9, -19 - h), f.P(0, -16 - h), f.P(9, -19 - h), f.P(11, -12)}, f.S(2)),
                   color);
            d.Detail(Box2(f.P(-12, -16).x, f.P(-12, -16).y, f.P(12, -13).x, f.P(12, -13).y, f.S(0.5f)), accent);
            d.Body(Ellipse(f.P(0, -12), f.S(hat == Hat::Cowboy ? 29.0f : 23.0f), f.S(4.5f)), color);
            break;
        }
        case Hat::Beret:
            d.Body(Ellipse(f.P(-2, -15), f.S(19), f.S(7)).Rotated(-8, f.P(-2, -15)), color);
            d.Flat(Circle(f.P(-2, -22.5f), f.S(1.8f)), color);
            d.Detail(Circle(f.P(7, -14), f.S(2.2f)), accent);
            break;
        case Hat::ArmyHelmet:
        case Hat::Viking:
        case Hat::FireHelmet: {
            // Horns and the fire helmet's neck flap come before the shell so that it covers their
            // inner ends; the markings follow the shell so that they stay on top.
            if (hat == Hat::Viking) {
                d.Body(Poly({f.P(-15, -12), f.P(-25, -20), f.P(-27, -32), f.P(-19, -22), f.P(-11, -17)}, f.S(1.2f)),
                       pal::kCream);
                d.Body(Poly({f.P(15, -12), f.P(25, -20), f.P(27, -32), f.P(19, -22), f.P(11, -17)}, f.S(1.2f)),
                       pal::kCream);
            }
            if (hat == Hat::FireHelmet) {
                d.Body(Poly({f.P(-24, -3), f.P(-12, -8), f.P(-6, -2)}, f.S(1.5f)), color);
            }
            d.Body(Circle(f.P(0, 1), f.S(21)) & f.AboveAt(-3), color);
            d.Body(Box2(f.P(-23, -5).x, f.P(-23, -5).y, f.P(23, -5).x, f.P(23, -1.5f).y, f.S(1.8f)),
                   Darker(color, 0.15f));
            if (hat == Hat::ArmyHelmet) {
                d.Detail(Line(f.P(-12, -12), f.P(-6, -8), f.S(1.2f)), ShadowOf(color));
                d.Detail(Line(f.P(4, -16), f.P(10, -10), f.S(1.2f)), ShadowOf(color));
            }
            if (hat == Hat::FireHelmet) d.Flat(Star(f.P(6, -12), f.S(5), f.S(2.3f), 5), accent);
            if (hat == Hat::Viking) d.Detail(Line(f.P(0, -20), f.P(0, -5), f.S(3)), accent);
            break;
        }
        case Hat::TopHat:
            // On the gunman, whose head is at y 27, the top at -35 falls on y -8, and the offset
            // of 13 brings it to 5, still inside the picture.
            d.Body(Box2(f.P(-10, -35).x, f.P(-10, -35).y, f.P(10, -11).x, f.P(10, -11).y, f.S(2)), color);
            d.Detail(Box2(f.P(-10, -17).x, f.P(-10, -17).y, f.P(10, -13).x, f.P(10, -13).y, f.S(0.5f)), accent);
            d.Body(Box2(f.P(-17, -13).x, f.P(-17, -13).y, f.P(17, -9).x, f.P(17, -9).y, f.S(2)), color);
            break;
        case Hat::Headband:
            d.Body(f.Head(1.6f) & Box2(f.P(-20, -12).x, f.P(-20, -12).y, f.P(20, -6).x, f.P(20, -6).y), color);
            break;
        case Hat::Bandana:
            d.Body(f.Head(1.8f) & f.AboveAt(-6), color);
            d.Flat(Circle(f.P(-18, -7), f.S(3.5f)), color);
            for (Vec2 p : {f.P(-8, -14), f.P(0, -18), f.P(8, -13), f.P(2, -9)}) d.Detail(Circle(p, f.S(1.3f)), accent);
            break;
        case Hat::Crown: {
            std::vector<Vec2> v{f.P(-12, -12), f.P(-14, -30)};
            for (int i = 0; i < 4; ++i) {
                // Each pass adds a valley and a point: i = 0 gives (-10.5, -22) and (-7, -30), and
                // i = 3 ends at (14, -30). With the point pushed before the loop, the crown has
                // five.
                const float x = -14.0f + 7.0f * static_cast<float>(i);
                v.push_back(f.P(x + 3.5f, -22));
                v.push_back(f.P(x + 7.0f, -30));
            }
            v.push_back(f.P(12, -12));
            d.Body(Poly(v, f.S(1)), color);
            d.Detail(Circle(f.P(0, -17), f.S(2.5f)), accent);
            d.Detail(Circle(f.P(-7, -16.5f), f.S(1.6f)), pal::kCyan);
            d.Detail(Circle(f.P(7, -16.5f), f.S(1.6f)), pal::kGreen);
            break;
        }
        case Hat::Chef:
            d.Body(Circle(f.P(-8, -27), f.S(8)) | Circle(f.P(0, -31), f.S(9)) | Circle(f.P(8, -27), f.S(8)), color);
            d.Body(Box2(f.P(-13, -22).x, f.P(-13, -22).y, f.P(13, -11).x, f.P(13, -11).y, f.S(2)), color);
            break;
        case Hat::Police:
        case Hat::Sailor: {
            // The police cap has a fixed black peak and band and keeps the accent for its badge;
            // the sailor's hat uses the accent for the band.
            const bool police = hat == Hat::Police;
            d.Body(Poly({f.P(4, -9), f.P(24, -7), f.P(22, -4), f.P(4, -5)}, f.S(1.2f)), police ? pal::kBlack : color);
            d.Body(Poly({f.P(-17, -9), f.P(-20, -20), f.P(20, -22), f.P(17, -9)}, f.S(1.5f)), color);
            d.Body(Box2(f.P(-17, -14).x, f.P(-17, -14).y, f.P(17, -8).x, f.P(17, -8).y, f.S(1.5f)),
                   police ? pal::kBlack : accent);
            if (police) d.Flat(Star(f.P(7, -16), f.S(3.6f), f.S(1.7f), 5), accent);
            break;
        }
        case Hat::Tricorn:
            d.Body(Poly({f.P(-25, -8), f.P(-10, -28), f.P(12, -29), f.P(26, -8), f.P(0, -13)}, f.S(2)), color);
            d.Detail(Circle(f.P(1, -20), f.S(3.2f)), pal::kWhite);
            d.Detail(Line(f.P(-3, -15), f.P(5, -15), f.S(1.4f)), pal::kWhite);
            d.Detail(Poly({f.P(-22, -10), f.P(0, -15), f.P(24, -10), f.P(0, -13.5f)}), accent);
            break;
        case Hat::HardHat:
            d.Body(Box2(f.P(-23, -6).x, f.P(-23, -6).y, f.P(25, -6).x, f.P(25, -2).y, f.S(2)), color);
            d.Body(Circle(f.P(0, 0), f.S(20)) & f.AboveAt(-4), color);
            d.Detail(Box2(f.P(-2.5f, -20).x, f.P(-2.5f, -20).y, f.P(2.5f, -5).x, f.P(2.5f, -5).y, f.S(1.5f)),
                     HighlightOf(color));
            d.Flat(Circle(f.P(10, -12), f.S(4)), accent);
            d.Detail(Circle(f.P(10, -12), f.S(2.2f)), pal::kWhite);
            break;
        case Hat::Santa:
            d.Body(Poly({f.P(-17, -10), f.P(-4, -33), f.P(-22, -26), f.P(17, -10)}, f.S(2)), color);
            d.Body(Circle(f.P(-23, -25), f.S(4.5f)), pal::kWhite);
            d.Body(Box2(f.P(-20, -13).x, f.P(-20, -13).y, f.P(20, -6).x, f.P(20, -6).y, f.S(3.5f)), pal::kWhite);
            break;
        case Hat::Party:
        case Hat::Wizard: {
            // The wizard's tip leans back to (-8, -39). On the gunman that is 27 - 39 + 13 = 1,
            // just below the picture's top edge.
            const bool wizard = hat == Hat::Wizard;
            const Shape cone =
                wizard ? Cone(f, {-15, -13}, {15, -13}, {-8, -39}) : Cone(f, {-9, -14}, {9, -14}, {2, -36});
            d.Body(cone, color);
            if (wizard) {
                d.Body(Ellipse(f.P(0, -13), f.S(24), f.S(4.5f)), color);
                d.Detail(Star(f.P(-3, -25), f.S(3.5f), f.S(1.5f), 5), accent);
                d.Detail(Star(f.P(3, -18), f.S(2.2f), f.S(1), 5), accent);
            } else {
                // The stripes are intersected with the cone, so wide boxes will do without working
                // out its width at each height.
                for (float y : {-20.0f, -27.0f})
                    d.Detail(cone & Box2(f.P(-20, y).x, f.P(-20, y).y, f.P(20, y + 3).x, f.P(20, y + 3).y), accent);
                d.Body(Circle(f.P(2, -37), f.S(3.5f)), accent);
            }
            break;
        }
        case Hat::Sombrero:
            d.Body(Ellipse(f.P(0, -19), f.S(10), f.S(11)) & f.AboveAt(-11), color);
            // The brim hides the crown's straight cut at -11. With the gunman's head at x 40 after
            // the offset, it spans 6 to 74 of the 80 available.
            d.Body(Ellipse(f.P(0, -11), f.S(34), f.S(5.5f)), color);
            d.Detail(Box2(f.P(-10, -15).x, f.P(-10, -15).y, f.P(10, -12.5f).x, f.P(10, -12.5f).y), accent);
            break;
        case Hat::Fez:
            d.Body(Poly({f.P(-9, -13), f.P(-7, -28), f.P(7, -29), f.P(10, -13)}, f.S(1.2f)), color);
            d.Ink(Polyline({f.P(0, -29), f.P(-9, -26), f.P(-11, -18)}, f.S(1.2f)));
            d.Flat(Circle(f.P(-11, -17), f.S(2)), accent);
            break;
        case Hat::Headphones:
            d.Flat(Ring(f.P(0, -1), f.S(19.5f), f.S(3)) & f.AboveAt(-1), pal::kCharcoal);
            d.Body(Box2(f.P(-9, -5).x, f.P(-9, -5).y, f.P(-1, -5).x, f.P(-1, 9).y, f.S(3.5f)), color);
            d.Detail(Circle(f.P(-5, 2), f.S(2)), accent);
            break;
        case Hat::CatEars:
        case Hat::BunnyEars: {
            if (hat == Hat::CatEars) {
                for (float x : {-11.0f, 9.0f}) {
                    d.Body(Poly({f.P(x - 6, -12), f.P(x, -27), f.P(x + 6, -13)}, f.S(1.5f)), color);
                    d.Detail(Poly({f.P(x - 2.5f, -15), f.P(x, -22), f.P(x + 2.5f, -15)}), accent);
                }
            } else {
                for (float x : {-8.0f, 6.0f}) {
                    const float tilt = x < 0 ? -12.0f : 10.0f;
                    // Turning about (x, -17), near the base, splays the ears while their roots
                    // stay put; turning about the ellipse's own centre would swing the roots
                    // sideways. The inner ear uses the same pivot to stay centred.
                    d.Body(Ellipse(f.P(x, -29), f.S(5), f.S(14)).Rotated(tilt, f.P(x, -17)), color);
                    d.Detail(Ellipse(f.P(x, -29), f.S(2.2f), f.S(9)).Rotated(tilt, f.P(x, -17)), accent);
                }
            }
            d.Flat(Ring(f.P(0, 0), f.S(17.5f), f.S(2.4f)) & f.AboveAt(-10), color);
            break;
        }
        case Hat::Propeller:
            d.Body(dome, color);
            d.Flat(Line(f.P(0, -19), f.P(0, -26), f.S(2)), pal::kCharcoal);
            d.Body(Ellipse(f.P(-7, -27), f.S(7), f.S(2.5f)), accent);
            d.Body(Ellipse(f.P(7, -27), f.S(7), f.S(2.5f)), pal::kYellow);
            d.Body(Poly({f.P(2, -7), f.P(22, -5), f.P(21, -2), f.P(2, -3)}, f.S(1.5f)), accent);
            break;
        case Hat::SpaceHelmet:
            // An alpha of 0.28 lets the face show through. The glass has radius 22.5, the same as
            // the ring drawn next, so the ring covers its edge.
            d.Detail(f.Head(5.0f), Color{0.7f, 0.92f, 1.0f, 0.28f});
            d.Detail(Ellipse(f.P(5, -11), f.S(7), f.S(3.5f)).Rotated(20, f.P(5, -11)), Color{1, 1, 1, 0.7f});
            d.Flat(Ring(f.c, f.S(22.5f), f.S(3)), color);
            d.Body(Box2(f.P(-16, 17).x, f.P(-16, 17).y, f.P(16, 17).x, f.P(16, 23).y, f.S(2.5f)), color);
            break;
        case Hat::Ninja: {
            // The slot runs to x 22, past the mask's edge at 18.9, so it is open at the front and
            // shows the skin and face beneath.
            d.Body(f.Head(1.4f) - Box2(f.P(2, -6).x, f.P(2, -6).y, f.P(22, 1).x, f.P(22, 1).y, f.S(3)), color);
            d.Flat(Circle(f.P(-18, -6), f.S(3.5f)), color);
            break;
        }
        case Hat::Mortarboard:
            d.Body(dome, color);
            d.Body(Poly({f.P(-22, -18), f.P(0, -25), f.P(22, -18), f.P(0, -12)}, f.S(1)), color);
            d.Ink(Polyline({f.P(0, -18), f.P(14, -16), f.P(16, -6)}, f.S(1.3f)));
            d.Flat(Box2(f.P(14.5f, -7).x, f.P(14.5f, -7).y, f.P(17.5f, -2).x, f.P(17.5f, -2).y, f.S(1)), accent);
            break;
        case Hat::Bowler:
            d.Body(Ellipse(f.P(0, -16), f.S(14), f.S(11)) & f.AboveAt(-11), color);
            d.Body(Box2(f.P(-19, -13).x, f.P(-19, -13).y, f.P(19, -9).x, f.P(19, -9).y, f.S(2)), color);
            d.Detail(Box2(f.P(-14, -15).x, f.P(-14, -15).y, f.P(14, -12.5f).x, f.P(14, -12.5f).y), accent);
            break;
        case Hat::MotoHelmet:
            d.Body(f.Head(3.5f) & Below(f.P(0, -40).y) & Above(f.P(0, 14).y), color);
            // Clipping to Head(3.0f) holds the visor at radius 20.5, half a unit inside the
            // shell's 21, which leaves a thin rim in the hat's colour.
            d.Body(Box2(f.P(2, -7).x, f.P(2, -7).y, f.P(21, 4).x, f.P(21, 4).y, f.S(4)) & f.Head(3.0f), pal::kCharcoal);
            d.Detail(Box2(f.P(8, -5).x, f.P(8, -5).y, f.P(16, -3).x, f.P(16, -3).y, f.S(1)), Color{1, 1, 1, 0.55f});
            d.Detail(f.Head(3.5f) & Box2(f.P(-25, -16).x, f.P(-25, -16).y, f.P(25, -12).x, f.P(25, -12).y), accent);
            break;
        case Hat::KnightHelm:
            d.Body(Ellipse(f.P(-10, -22), f.S(9), f.S(5)).Rotated(-30, f.P(-10, -22)), accent);
            d.Body(f.Head(3.0f) & Above(f.P(0, 15).y), color);
            d.Ink(Line(f.P(4, -2), f.P(20, -2), f.S(2.2f)));
            d.Detail(Line(f.P(0, -18), f.P(0, 12), f.S(2.5f)), HighlightOf(color));
            for (float y : {4.0f, 8.0f}) d.Ink(Line(f.P(10, y), f.P(16, y), f.S(1.2f)));
            break;
        case Hat::Antennae:
            for (float x : {-6.0f, 6.0f}) {
                // The multipliers spread the stalks outwards: for x = 6 the stalk goes from 3.6 at
                // its base to 9.6 at the top, where the ball covers its end.
                d.Flat(Line(f.P(x * 0.6f, -16), f.P(x * 1.6f, -29), f.S(1.8f)), color);
                d.Body(Circle(f.P(x * 1.6f, -30), f.S(3.2f)), accent);
            }
            break;
        case Hat::Horns:
            // Here x is a sign that mirrors one horn shape to both sides, with tips at -18 and 18,
            // 31 above the centre.
            for (float x : {-1.0f, 1.0f}) {
                d.Body(Poly({f.P(x * 8, -12), f.P(x * 13, -20), f.P(x * 18, -31), f.P(x * 21, -19), f.P(x * 16, -8)},
                            f.S(1.2f)),
                       color);
            }
            break;
    }
}

}  // namespace atlasgen
