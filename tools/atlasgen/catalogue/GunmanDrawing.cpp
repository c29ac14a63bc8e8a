// The gunman's body: legs, clothes, arms held forward for the gun, then the head.
#include "catalogue/Gunman.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"

namespace atlasgen {
namespace {

// Body coordinates, with y growing downwards; DrawGunman shifts the finished figure by
// kGunmanOffset at the end. The head centre (36, 27) therefore lands at (40, 40) in the picture,
// and the shoe bottoms at 89 + 4.2 land at 106.2 of the 108 rows.
constexpr Vec2 kHead{36.0f, 27.0f};
constexpr float kHeadR = 17.5f;
// Built on the first call and then reused. Torso and FrontExtras intersect with this same shape,
// so stripes, panels and the bandolier follow a change of outline by themselves.
const Shape& TorsoShape() {
    static const Shape s = Box2(23, 43, 49, 69, 8);
    return s;
}

bool BareArms(Top top) {
    return top == Top::Tank;
}
// These tops take the early branch of Torso, so its switch does not handle them.
bool LongBody(Top top) {
    return top == Top::Coat || top == Top::Robe;
}

// Tops with an outer layer over the arms give its colour, the rest the shirt's. A vest falls in
// the second group: its panels use `second` while the sleeves stay shirt-coloured.
Color SleeveOf(const Outfit& o) {
    switch (o.top) {
        case Top::Jacket:
        case Top::Suit:
        case Top::Coat:
        case Top::Hoodie:
        case Top::Armor:
            return o.second;
        default:
            return o.shirt;
    }
}

// The hand disc is painted last so that it covers the end of the arm. Shoulder and hand must
// differ, since the sleeve is shortened along the direction between them.
void Arm(Drawing& d, Vec2 shoulder, Vec2 hand, float width, Color sleeve, Color skin, bool bare) {
    if (bare) {
        d.Body(Segment(shoulder, hand, width - 0.5f), skin);
        // A bare arm still gets a disc of the top's colour at the shoulder, which joins it to the
        // torso.
        d.Body(Circle(shoulder + Vec2{1, 1}, width * 0.62f), sleeve);
    } else {
        // The sleeve ends 2.5 short of the hand so that skin shows past the cuff. For the front
        // arm, (39, 50) to (58, 58), it stops near (55.7, 57).
        d.Body(Segment(shoulder, hand - Normalized(hand - shoulder) * 2.5f, width), sleeve);
    }
    d.Body(Circle(hand + Vec2{1.0f, 0.0f}, width * 0.58f), skin);
}

// The leg at the larger x overlaps the other, and the hip box comes last to hide both leg tops,
// which start at y 70 inside its 62 to 74 span.
void Legs(Drawing& d, const Outfit& o) {
    d.Body(Segment({31, 70}, {30, 85}, 10), o.pants);
    d.Body(Ellipse({32.5f, 89}, 7.5f, 4.2f), o.shoes);
    d.Body(Segment({41, 70}, {43, 85}, 10), o.pants);
    d.Body(Ellipse({46.0f, 89}, 7.5f, 4.2f), o.shoes);
    d.Body(Box2(24, 62, 48, 74, 4), o.pants);
}

// Runs before everything else, so the body hides the inner edges. Cape, Backpack and Tank are
// split: their collar or strap is added by FrontExtras once the torso exists.
void BackExtras(Drawing& d, const Outfit& o) {
    switch (o.extra) {
        case Extra::Cape:
            d.Body(Poly({{26, 45}, {34, 45}, {24, 86}, {10, 84}}, 2.5f), o.accent);
            break;
        case Extra::Backpack:
            d.Body(Box2(12, 45, 27, 68, 5), o.accent);
            d.Detail(Box2(14, 56, 25, 60, 1), ShadowOf(o.accent));
            break;
        case Extra::Tank:
            d.Body(Box2(13, 42, 25, 70, 6), o.accent);
            d.Flat(Box2(15.5f, 38, 21.5f, 43, 1.5f), pal::kDarkGrey);
            break;
        default:
            break;
    }
}

void Torso(Drawing& d, const Outfit& o) {
    const Shape& t = TorsoShape();
    if (LongBody(o.top)) {
        const Color coat = o.top == Top::Coat ? o.second : o.shirt;
        // Reaches down to y 84 and covers most of the legs, which works because Legs runs before
        // Torso. A robe takes its main colour from `shirt`, leaving `second` for the collar and
        // `accent` for the sash.
        d.Body(Poly({{24, 46}, {48, 46}, {52, 84}, {21, 84}}, 3), coat);
        if (o.top == Top::Coat) {
            d.Body(Box2(36, 43, 44, 70, 2) & t, o.shirt);
            d.Ink(Line({40, 70}, {41, 84}, 1.2f));
        } else {
            d.Detail(Poly({{33, 44}, {41, 56}, {47, 44}}), o.second);
            d.Body(Box2(22, 61, 50, 66, 1.5f), o.accent);
        }
        return;
    }
    d.Body(t, o.shirt);
    switch (o.top) {
        case Top::Tee:
        case Top::Tank:
            d.Detail(Poly({{35, 43}, {41, 48}, {47, 43}}), o.top == Top::Tank ? o.skin : ShadowOf(o.shirt));
            break;
        case Top::Stripes:
        case Top::Jersey:
            // The bands run from x 20 to 52, wider than the torso's 23 to 49, and the intersection
            // trims them to its rounded outline.
            for (float y : {48.0f, 55.0f, 62.0f}) d.Detail(t & Box2(20, y, 52, y + 3.2f), o.second);
            break;
        case Top::Plaid:
            for (float y : {47.0f, 55.0f, 63.0f}) d.Detail(t & Box2(20, y, 52, y + 2.4f), o.second);
            // Partly transparent, so the horizontal bands painted just before still show where the
            // two cross.
            for (float x : {29.0f, 37.0f, 45.0f}) d.Detail(t & Box2(x, 40, x + 2.4f, 72), WithAlpha(o.second, 0.7f));
            break;
        case Top::Vest:
            d.Body(t & (Box2(20, 40, 36, 72) | Poly({{44, 43}, {52, 43}, {52, 72}, {43, 72}})), o.second);
            break;
        case Top::Jacket:
        case Top::Suit:
            // Cutting the opening out of the jacket lets the shirt painted before the switch show
            // through, 10 wide at the neck and 6 at the hem.
            d.Body(t - Poly({{36, 42}, {46, 42}, {44, 72}, {38, 72}}), o.second);
            if (o.top == Top::Suit) {
                d.Flat(Poly({{39.5f, 45}, {42.5f, 45}, {43.5f, 58}, {41, 61}, {38.5f, 58}}), o.accent);
                d.Ink(Line({36, 43}, {39, 52}, 1.2f));
                d.Ink(Line({46, 43}, {43.5f, 52}, 1.2f));
            }
            break;
        case Top::Armor:
            d.Body(Box2(25, 45, 49, 64, 6), o.second);
            for (Vec2 p : {Vec2{29, 49}, Vec2{45, 49}, Vec2{29, 60}, Vec2{45, 60}})
                d.Detail(Circle(p, 1.2f), HighlightOf(o.second));
            break;
        case Top::Hoodie:
            // Repaints the whole torso, so `shirt` does not show on a hoodie.
            d.Body(t, o.second);
            d.Detail(Box2(31, 58, 47, 66, 3), ShadowOf(o.second));
            d.Ink(Line({39, 45}, {38, 53}, 1.1f));
            d.Ink(Line({43, 45}, {44, 53}, 1.1f));
            break;
        case Top::Overalls:
            d.Body(Box2(28, 52, 46, 72, 3), o.second);
            d.Flat(Line({29, 44}, {31, 53}, 2.8f), o.second);
            d.Flat(Line({45, 44}, {43, 53}, 2.8f), o.second);
            d.Detail(Circle({31.5f, 54.5f}, 1.3f), pal::kGold);
            d.Detail(Circle({42.5f, 54.5f}, 1.3f), pal::kGold);
            break;
        // A new Top value without a case ends up here as a plain shirt.
        default:
            break;
    }
}

void FrontExtras(Drawing& d, const Outfit& o) {
    switch (o.extra) {
        case Extra::Belt:
            d.Body(Box2(23, 63, 49, 67.5f, 1.5f), pal::kDarkBrown);
            d.Flat(Box2(38, 62.5f, 44, 68, 1), pal::kGold);
            break;
        case Extra::Bandolier:
            d.Body(TorsoShape() & Poly({{24, 44}, {29, 44}, {50, 64}, {47, 69}}), pal::kDarkBrown);
            for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
                // Cartridges sit at even steps along the strap: t = 0.2 gives (31.2, 49) and t =
                // 0.8 gives (43.8, 61).
                const Vec2 p = Lerp({27, 45}, {48, 65}, t);
                d.Flat(Box2(p.x - 1.3f, p.y - 3, p.x + 1.3f, p.y + 1, 0.8f), pal::kBrass);
            }
            break;
        case Extra::Chain:
            d.Flat(Polyline({{32, 44}, {37, 53}, {44, 52}, {47, 44}}, 1.8f), pal::kGold);
            d.Flat(Circle({40.5f, 54}, 3), pal::kGold);
            break;
        case Extra::Medal:
            d.Flat(Poly({{42, 46}, {46, 46}, {45, 52}, {43, 52}}), pal::kRed);
            d.Flat(Circle({44, 54}, 3), pal::kGold);
            break;
        case Extra::Star:
            d.Flat(Star({44, 51}, 4.2f, 2, 5), o.accent);
            break;
        case Extra::Scarf:
            d.Body(Box2(26, 40, 48, 46, 3), o.accent);
            d.Body(Poly({{27, 43}, {33, 44}, {29, 57}, {23, 55}}, 1.5f), o.accent);
            break;
        case Extra::Cape:
            d.Flat(Box2(27, 42, 47, 46, 2), o.accent);
            break;
        case Extra::Backpack:
        case Extra::Tank:
            d.Flat(Line({30, 44}, {28, 62}, 2.6f), pal::kDarkBrown);
            break;
        default:
            break;
    }
}

}  // namespace

// Paints from back to front, so the order of the calls decides what covers what. Moving a call
// changes the overlaps even though no shape changes.
Drawing DrawGunman(const Outfit& o) {
    Drawing d(Style{ink::kOutline, 2.6f, 1.3f, 3.2f, 1.6f, 0.9f, kFigureRimWidth, kFigureRim});
    const FigureFrame head{kHead, kHeadR, 1.0f};
    const bool bare = BareArms(o.top);
    const Color sleeve = SleeveOf(o);

    BackExtras(d, o);
    AddHatBack(d, head, o.hat, o.hatColor, o.accent);
    AddHairBack(d, head, o.hair, o.hairColor);
    // The far arm is slightly thinner and darker than the near one, and is drawn before legs and
    // torso so that they cover its shoulder.
    Arm(d, {31, 50}, {52, 61}, 8.0f, Darker(sleeve, 0.12f), Darker(o.skin, 0.08f), bare);
    Legs(d, o);
    Torso(d, o);
    FrontExtras(d, o);

    d.Body(Circle(kHead, kHeadR), o.skin);
    // These two hats skip only the front hair; the back hair has already been drawn for every hat.
    if (o.hat != Hat::Ninja && o.hat != Hat::MotoHelmet) AddHairFront(d, head, o.hair, o.hairColor);
    AddFace(d, head, o.face, o.skin, o.hairColor, o.accent);
    AddHat(d, head, o.hat, o.hatColor, o.accent);
    // Last, so the near arm lies over the torso and its extras.
    Arm(d, {39, 50}, {58, 58}, 8.5f, sleeve, o.skin, bare);
    // Room above the head for tall hats.
    return d.Translated(kGunmanOffset);
}

}  // namespace atlasgen
