// The ordinary enemies: nine monster breeds, each in the four colour kinds.
#include "catalogue/Monsters.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"

namespace atlasgen {
namespace {

constexpr Color kMouth = Hex(0x5a1830);
// Height of the soles: the foot ellipse is centred 3.5 above this line with a vertical radius of
// 4, so feet end at 100.5 inside the 104-high picture.
constexpr float kGround = 100.0f;

// Drawing target and tones handed to each breed function, so that limbs are shaded alike. It holds
// the drawing by reference and must not outlive it.
struct Build {
    Drawing& d;
    MonsterTones t;

    // x0 is the far foot: drawn first and 10% darker. The exact float comparison works because x
    // is an unchanged copy of x0 or x1; equal positions would darken both feet.
    void Feet(float x0, float x1, float hip, float width = 10.0f) {
        for (float x : {x0, x1}) {
            d.Body(Segment({x, hip}, {x + 1.0f, kGround - 5.0f}, width), Darker(t.skin, x == x0 ? 0.1f : 0.0f));
            d.Body(Ellipse({x + 4.0f, kGround - 3.5f}, width * 0.75f, 4.0f), Darker(t.skin, x == x0 ? 0.1f : 0.0f));
        }
    }
    // Breeds call this with `back` true before painting the body, which then hides the shoulder,
    // and with false at the very end so that the near arm lies on top.
    void Arm(Vec2 shoulder, Vec2 hand, float width, bool back) {
        const Color c = back ? Darker(t.skin, 0.1f) : t.skin;
        d.Body(Segment(shoulder, hand, width), c);
        d.Body(Circle(hand + Vec2{1.0f, 0.0f}, width * 0.62f), c);
        if (!back) {
            // Two claws on the near hand only, each starting half an arm width past the hand
            // centre and 3.5 long. With the hand at x 66 and width 9 they run from 70.5 to 74.
            for (float dy : {-2.5f, 1.0f}) {
                d.Flat(Poly({hand + Vec2{width * 0.5f, dy - 1.2f}, hand + Vec2{width * 0.5f + 3.5f, dy},
                             hand + Vec2{width * 0.5f, dy + 1.2f}}),
                       t.horn);
            }
        }
    }
    // Does no clipping. Breeds with a round body intersect the patch with the body shape
    // themselves; the others pass a box that already fits inside.
    void Belly(const Shape& s) { d.Detail(s, t.belly); }
    void Spot(Vec2 c, float r) { d.Detail(Circle(c, r), t.spots); }
};

void Blob(Build& b) {
    b.Arm({30, 62}, {56, 70}, 9, true);
    b.Feet(30, 46, 84, 11);
    const Shape body = Ellipse({40, 64}, 27, 31);
    b.d.Body(body, b.t.skin);
    b.Belly(body & Ellipse({47, 74}, 15, 17));
    b.Spot({22, 54}, 3);
    b.Spot({27, 45}, 2);
    MonsterEye(b.d, {44, 45}, 7.0f, false);
    MonsterEye(b.d, {59, 47}, 5.5f, false);
    // Cutting the ellipse at y 56 leaves a flat upper edge, and the teeth hang from that same
    // line.
    const Shape mouth = Ellipse({53, 58}, 10, 5) & Below(56);
    MonsterMouth(b.d, mouth, {43, 56}, {63, 56}, 4, true);
    b.Arm({44, 62}, {66, 66}, 9, false);
}

void Horned(Build& b) {
    // The factor of -1 or 1 mirrors one horn about x 42, putting the tips at x 22 and 62. Both are
    // painted before the head, which covers their roots.
    for (float x : {-1.0f, 1.0f}) {
        b.d.Body(
            Poly({{42 + x * 12, 27}, {42 + x * 22, 18}, {42 + x * 20, 4}, {42 + x * 28, 16}, {42 + x * 19, 30}}, 1.5f),
            b.t.horn);
    }
    b.Arm({30, 58}, {56, 68}, 10, true);
    b.Feet(30, 46, 82, 12);
    b.d.Body(Box2(18, 50, 64, 86, 12), b.t.skin);
    b.Belly(Box2(36, 58, 62, 82, 9));
    b.d.Body(Box2(18, 80, 64, 88, 3), pal::kDarkBrown);
    b.d.Body(Box2(24, 20, 62, 54, 13), b.t.skin);
    MonsterEye(b.d, {45, 34}, 5.0f, true);
    MonsterEye(b.d, {56, 34}, 4.5f, true);
    const Shape mouth = Box2(40, 44, 60, 51, 3);
    // Here the teeth stand on the lower edge of the mouth, y 51, and point up to 47.5.
    MonsterMouth(b.d, mouth, {41, 51}, {59, 51}, 3, false);
    b.Arm({46, 58}, {68, 64}, 10, false);
}

void Cyclops(Build& b) {
    // The stalk starts at y 20, inside the head circle whose top is at 17, so the head painted
    // later hides the joint.
    b.d.Flat(Line({42, 20}, {46, 7}, 2.2f), b.t.spots);
    b.d.Body(Circle({46.5f, 6.5f}, 4), b.t.horn);
    b.Arm({30, 60}, {56, 68}, 9, true);
    b.Feet(31, 46, 84, 11);
    b.d.Body(Box2(22, 54, 60, 88, 12), b.t.skin);
    b.Belly(Box2(38, 62, 58, 84, 8));
    b.d.Body(Circle({42, 38}, 21), b.t.skin);
    b.Spot({27, 30}, 2.5f);
    b.Spot({30, 47}, 2);
    // The large eye uses a smaller sideways look than the default: with radius 10 the pupil moves
    // 3 instead of 3.5.
    MonsterEye(b.d, {49, 35}, 10.0f, false, 0.3f);
    b.d.Ink(Polyline({{43, 51}, {50, 53}, {57, 50}}, 1.8f));
    b.Arm({44, 60}, {66, 65}, 9, false);
}

void ThreeEyed(Build& b) {
    b.Arm({34, 54}, {58, 64}, 7, true);
    b.Feet(33, 44, 76, 8);
    b.d.Body(Box2(28, 48, 54, 80, 9), b.t.skin);
    b.Belly(Box2(38, 54, 52, 76, 6));
    b.d.Body(Ellipse({42, 29}, 17, 23), b.t.skin);
    b.Spot({29, 20}, 2.2f);
    MonsterEye(b.d, {45, 18}, 4.5f, false);
    MonsterEye(b.d, {40, 30}, 4.5f, false);
    MonsterEye(b.d, {52, 29}, 4.5f, false);
    const Shape mouth = Ellipse({49, 42}, 6, 3.5f);
    MonsterMouth(b.d, mouth, {43, 42}, {55, 42}, 2, true);
    b.Arm({44, 54}, {66, 60}, 7, false);
}

void Ogre(Build& b) {
    b.Arm({26, 56}, {54, 68}, 11, true);
    b.Feet(28, 48, 86, 12);
    const Shape belly = Ellipse({42, 68}, 27, 24);
    b.d.Body(belly, b.t.skin);
    b.Belly(belly & Ellipse({50, 74}, 17, 15));
    b.d.Body(Box2(16, 78, 68, 90, 5), pal::kBrown);
    // The ear goes in before the head, which covers its inner edge.
    b.d.Flat(Circle({22, 36}, 5), b.t.skin);
    b.d.Body(Box2(26, 22, 58, 50, 11), b.t.skin);
    MonsterEye(b.d, {45, 33}, 4.2f, true);
    MonsterEye(b.d, {54, 33}, 3.8f, true);
    b.d.Flat(Ellipse({57, 40}, 4.5f, 3.5f), Darker(b.t.skin, 0.12f));
    b.d.Ink(Line({42, 47}, {58, 47}, 2.0f));
    for (float x : {44.0f, 56.0f}) b.d.Flat(Poly({{x - 2, 47}, {x, 39}, {x + 2.5f, 47}}, 0.6f), b.t.horn);
    b.Arm({48, 56}, {70, 64}, 11, false);
}

// The spikes are one fan-shaped polygon alternating between radius 26 and 38 around the body
// centre. The body circle of radius 28 is painted over it, hiding the inner corners and leaving
// spikes about 10 long.
void Spiky(Build& b) {
    std::vector<Vec2> spikes;
    for (int i = 0; i < 6; ++i) {
        const float a = 150.0f + 22.0f * static_cast<float>(i);
        spikes.push_back(Vec2{42, 60} + Direction(a) * 26.0f);
        spikes.push_back(Vec2{42, 60} + Direction(a + 11.0f) * 38.0f);
    }
    // The loop ends on a tip at 271 degrees, so this adds the inner corner at 282 before the
    // outline closes through the centre.
    spikes.push_back(Vec2{42, 60} + Direction(150.0f + 22.0f * 6.0f) * 26.0f);
    spikes.push_back({42, 60});
    b.d.Body(Poly(spikes, 1.5f), b.t.horn);
    b.Arm({30, 62}, {56, 70}, 9, true);
    b.Feet(30, 47, 84, 11);
    const Shape body = Circle({42, 60}, 28);
    b.d.Body(body, b.t.skin);
    b.Belly(body & Ellipse({52, 70}, 16, 18));
    MonsterEye(b.d, {50, 44}, 6.0f, true);
    MonsterEye(b.d, {62, 45}, 4.8f, true);
    const Shape mouth = Poly({{46, 55}, {66, 54}, {60, 61}, {50, 61}}, 1.5f);
    MonsterMouth(b.d, mouth, {46, 54.5f}, {66, 54.5f}, 4, true);
    b.Arm({46, 64}, {68, 68}, 9, false);
}

void Ghost(Build& b) {
    std::vector<Vec2> v{{16, 56}};
    // Makes a zigzag hem of seven points, with even ones at y 96 and odd ones at 88. Steps of 8.6
    // take x from 16 to 67.6, matching the sides of the head circle, 42 ± 26. There are no feet,
    // and the hem stays above kGround.
    for (int i = 0; i <= 6; ++i) {
        const float x = 16.0f + 8.6f * static_cast<float>(i);
        v.push_back({x, i % 2 == 0 ? 96.0f : 88.0f});
    }
    v.push_back({68, 56});
    b.Arm({28, 56}, {56, 66}, 8, true);
    const Shape body = Poly(v, 2.0f) | Circle({42, 44}, 26);
    b.d.Body(body, b.t.skin);
    b.Belly(body & Ellipse({50, 70}, 13, 16));
    MonsterEye(b.d, {46, 36}, 6.5f, false);
    MonsterEye(b.d, {60, 37}, 5.0f, false);
    const Shape mouth = Ellipse({55, 49}, 5, 4.5f);
    // Zero teeth is allowed: the tooth loop does not run, so its divisions by the count are not
    // reached.
    MonsterMouth(b.d, mouth, {50, 47}, {60, 47}, 0, true);
    b.Arm({44, 58}, {68, 62}, 8, false);
}

void Imp(Build& b) {
    b.d.Flat(Polyline({{24, 78}, {10, 80}, {6, 68}}, 2.6f), b.t.spots);
    b.d.Flat(Poly({{2, 62}, {10, 66}, {4, 72}}, 1.0f), b.t.spots);
    b.Arm({32, 58}, {56, 66}, 8, true);
    b.Feet(32, 45, 80, 9);
    b.d.Body(Box2(26, 52, 56, 84, 10), b.t.skin);
    b.Belly(Box2(38, 58, 54, 80, 7));
    for (float x : {-1.0f, 1.0f}) {
        b.d.Body(Poly({{42 + x * 10, 24}, {42 + x * 30, 10}, {42 + x * 17, 36}}, 1.5f), b.t.skin);
        b.d.Detail(Poly({{42 + x * 14, 25}, {42 + x * 25, 15}, {42 + x * 17, 31}}), b.t.belly);
    }
    b.d.Body(Circle({43, 34}, 17), b.t.skin);
    // Unlike the ears, the horns are painted after the head and sit on top of it.
    for (float x : {36.0f, 50.0f}) b.d.Flat(Poly({{x - 3, 20}, {x, 10}, {x + 3, 20}}, 1.0f), b.t.horn);
    MonsterEye(b.d, {47, 32}, 4.8f, true);
    MonsterEye(b.d, {56, 32}, 4.0f, true);
    b.d.Ink(Polyline({{45, 43}, {51, 46}, {58, 42}}, 1.8f));
    b.d.Detail(Poly({{48, 44.5f}, {49.5f, 48}, {50.5f, 45.2f}}), pal::kWhite);
    b.Arm({46, 58}, {66, 62}, 8, false);
}

void Mushroom(Build& b) {
    b.Arm({32, 62}, {56, 70}, 8, true);
    b.Feet(32, 46, 84, 10);
    // The tones swap roles here: the stem takes the belly colour and the cap the skin colour, with
    // belly-coloured dots.
    b.d.Body(Box2(26, 40, 58, 88, 12), b.t.belly);
    // The cut at y 44 gives the cap a flat underside and keeps it clear of the eyes at y 56.
    const Shape cap = Ellipse({42, 34}, 36, 22) & Above(44);
    b.d.Body(cap, b.t.skin);
    for (Vec2 p : {Vec2{20, 30}, Vec2{36, 22}, Vec2{54, 24}, Vec2{68, 35}, Vec2{44, 36}})
        b.d.Detail(cap & Circle(p, 5), b.t.belly);
    MonsterEye(b.d, {46, 56}, 4.5f, false);
    MonsterEye(b.d, {55, 56}, 4.0f, false);
    b.d.Ink(Polyline({{45, 66}, {50, 69}, {56, 66}}, 1.8f));
    b.Arm({44, 64}, {66, 66}, 8, false);
}

}  // namespace

MonsterTones TonesOf(MonsterColor color) {
    switch (color) {
        case MonsterColor::Blue:
            return {Hex(0x3d8bff), Hex(0xa8d6ff), Hex(0x2859c0), pal::kCream};
        case MonsterColor::Green:
            return {Hex(0x45c44f), Hex(0xc0f090), Hex(0x2a8a3a), pal::kCream};
        case MonsterColor::Purple:
            return {Hex(0x9b55e0), Hex(0xdcc0ff), Hex(0x6430a8), pal::kCream};
        case MonsterColor::Yellow:
            return {Hex(0xffc92e), Hex(0xfff2a8), Hex(0xd08a10), pal::kWhite};
    }
    // Reached only for a value outside the enum. Without a default case, compilers can warn when a
    // new colour has no tones.
    return {};
}

// The pupil shifts towards +x, the side the figure faces before mirroring. The angry brow slopes
// down to that side and is at least 1.6 thick: radius 5 gives 2.0, while radius 3.8 would give
// 1.52 and is raised to 1.6.
void MonsterEye(Drawing& d, Vec2 c, float r, bool angry, float lookX) {
    d.Flat(Circle(c, r), pal::kWhite);
    const Vec2 pupil = c + Vec2{r * lookX, r * 0.1f};
    d.Ink(Circle(pupil, r * 0.5f));
    d.Detail(Circle(pupil + Vec2{-r * 0.18f, -r * 0.2f}, r * 0.17f), pal::kWhite);
    if (angry) d.Ink(Line(c + Vec2{-r * 1.1f, -r * 1.25f}, c + Vec2{r * 1.0f, -r * 0.55f}, std::max(1.6f, r * 0.4f)));
}

// `from` and `to` span the edge the teeth grow from; `upper` makes them point down, otherwise up.
// Tongue and teeth are intersected with the mouth, so they cannot spill onto the face.
void MonsterMouth(Drawing& d, const Shape& mouth, Vec2 from, Vec2 to, int teeth, bool upper) {
    d.Flat(mouth, kMouth);
    d.Detail(mouth & Below(std::max(from.y, to.y) + 2.5f), Hex(0xe0506a));
    for (int i = 0; i < teeth; ++i) {
        // Centres each tooth in its own equal share of the edge. Four teeth from x 43 to 63 sit at
        // 45.5, 50.5, 55.5 and 60.5 with a half width of 2.1, leaving gaps of 0.8.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(teeth);
        const Vec2 p = Lerp(from, to, t);
        const float w = Length(to - from) / static_cast<float>(teeth) * 0.42f;
        const float h = upper ? 3.5f : -3.5f;
        d.Detail(mouth & Poly({p + Vec2{-w, upper ? -1.0f : 1.0f}, p + Vec2{w, upper ? -1.0f : 1.0f}, p + Vec2{0, h}}),
                 pal::kWhite);
    }
}

Drawing DrawMonster(int breed, MonsterColor color) {
    Drawing d(Style{ink::kOutline, 2.8f, 1.4f, 3.6f, 1.8f, 1.0f, kFigureRimWidth, kFigureRim});
    Build b{d, TonesOf(color)};
    switch (breed) {
        case 1:
            Blob(b);
            break;
        case 2:
            Horned(b);
            break;
        case 3:
            Cyclops(b);
            break;
        case 4:
            ThreeEyed(b);
            break;
        case 5:
            Ogre(b);
            break;
        case 6:
            Spiky(b);
            break;
        case 7:
            Ghost(b);
            break;
        case 8:
            Imp(b);
            break;
        // Breed 9 and any number outside 1 to 8 give the mushroom.
        default:
            Mushroom(b);
            break;
    }
    // All breeds are drawn facing right, so the flip comes last and turns the whole figure about x
    // 42. A hand at x 66 ends up at 18.
    return d.Mirrored(kMonsterWidth * 0.5f);
}

}  // namespace atlasgen
