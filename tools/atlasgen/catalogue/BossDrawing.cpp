// Bosses: big figures built like the gunman but half again his size, with a human,
// monster, robot or skull head and heavier clothes.
#include "catalogue/Bosses.h"
#include "catalogue/Monsters.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"

namespace atlasgen {
namespace {

// The head routines and Horns place everything relative to kHead, while torso, arms and legs use
// literal coordinates. Moving kHead therefore shifts the head away from the body unless those
// numbers follow. Y grows downwards: head centre 56, ground 152.
constexpr Vec2 kHead{62.0f, 56.0f};
constexpr float kHeadR = 26.0f;
constexpr float kGround = 152.0f;

Shape TorsoShape() {
    return Box2(28, 74, 94, 122, 22);
}

// Closed strip with a toothed lower edge: even steps lie at y, odd ones at y + depth, so both ends
// finish at y. Zigzag(26, 96, 118, 8, 6) runs from a top at 102 to six points reaching 126.
// `teeth` must be at least 1, as it divides the step.
Shape Zigzag(float x0, float x1, float y, float depth, int teeth) {
    std::vector<Vec2> v{{x0, y - depth * 2.0f}};
    for (int i = 0; i <= teeth * 2; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(teeth * 2);
        v.push_back({x, i % 2 == 0 ? y : y + depth});
    }
    v.push_back({x1, y - depth * 2.0f});
    return Poly(v);
}

// Each horn is described once as offsets from the head centre; x of -1 and 1 mirrors them to both
// sides. A small horn's tip is thus at 62 - 17 = 45 and 62 + 17 = 79.
void Horns(Drawing& d, const BossModel& s) {
    const Vec2 c = kHead;
    const Color horn = s.head == BossHead::Robot ? s.accent : pal::kCream;
    for (float x : {-1.0f, 1.0f}) {
        switch (s.horns) {
            case BossHorns::Small:
                d.Body(Poly({{c.x + x * 12, c.y - 20}, {c.x + x * 17, c.y - 38}, {c.x + x * 22, c.y - 18}}, 1.5f),
                       horn);
                break;
            case BossHorns::Big:
                d.Body(Poly({{c.x + x * 16, c.y - 14},
                             {c.x + x * 30, c.y - 22},
                             {c.x + x * 36, c.y - 44},
                             {c.x + x * 44, c.y - 20},
                             {c.x + x * 30, c.y - 4}},
                            2.0f),
                       horn);
                break;
            case BossHorns::Curled:
                d.Body(Ring({c.x + x * 26, c.y - 6}, 8.0f, 7.0f), horn);
                d.Body(Poly({{c.x + x * 30, c.y - 14}, {c.x + x * 40, c.y - 20}, {c.x + x * 36, c.y - 8}}, 1.5f), horn);
                break;
            case BossHorns::None:
                break;
        }
    }
}

// Only 1 and 3 select their own eye layouts; every other count gets the two-eyed one. Features sit
// right of the head centre because the figure is drawn looking right.
void MonsterHead(Drawing& d, const BossModel& s) {
    const Vec2 c = kHead;
    d.Body(Box2(c.x - 28, c.y - 24, c.x + 28, c.y + 26, 20), s.skin);
    d.Detail(Box2(c.x - 4, c.y + 6, c.x + 26, c.y + 24, 10), Mix(s.skin, pal::kWhite, 0.35f));
    const float eyeY = c.y - 6;
    if (s.eyes == 1) {
        MonsterEye(d, {c.x + 10, eyeY}, 11.0f, true, 0.3f);
    } else if (s.eyes == 3) {
        MonsterEye(d, {c.x + 4, eyeY - 4}, 6.0f, true);
        MonsterEye(d, {c.x + 18, eyeY - 4}, 5.5f, true);
        MonsterEye(d, {c.x + 11, eyeY + 8}, 5.0f, false);
    } else {
        MonsterEye(d, {c.x + 4, eyeY}, 7.5f, true);
        MonsterEye(d, {c.x + 20, eyeY + 1}, 6.5f, true);
    }
    const Shape mouth = Box2(c.x - 2, c.y + 10, c.x + 26, c.y + 20, 4);
    MonsterMouth(d, mouth, {c.x, c.y + 20}, {c.x + 24, c.y + 20}, 4, false);
    // Intersecting the fangs with the mouth keeps them inside its rounded outline if either is
    // moved.
    d.Detail(mouth & Poly({{c.x + 1, c.y + 10}, {c.x + 5, c.y + 10}, {c.x + 3, c.y + 15}}), pal::kWhite);
    d.Detail(mouth & Poly({{c.x + 19, c.y + 10}, {c.x + 23, c.y + 10}, {c.x + 21, c.y + 15}}), pal::kWhite);
}

void RobotHead(Drawing& d, const BossModel& s) {
    const Vec2 c = kHead;
    d.Flat(Line({c.x - 6, c.y - 22}, {c.x - 10, c.y - 40}, 3.0f), s.armor);
    d.Body(Circle({c.x - 10, c.y - 42}, 4.5f), s.accent);
    d.Body(Box2(c.x - 30, c.y - 8, c.x - 20, c.y + 12, 3), s.armor);
    d.Body(Box2(c.x - 24, c.y - 24, c.x + 26, c.y + 24, 9), s.skin);
    d.Flat(Box2(c.x - 4, c.y - 12, c.x + 28, c.y + 2, 5), pal::kCharcoal);
    const float eyes = static_cast<float>(s.eyes);
    // Eyes are spaced 11 apart and centred on x = 74: one sits at 74, two at 68.5 and 79.5. Three
    // reach 85 + 4.5 = 89.5, just inside the visor's edge at 90, so a fourth would not fit without
    // closer spacing.
    for (int i = 0; i < s.eyes; ++i) {
        const float x = c.x + 12 + (static_cast<float>(i) - (eyes - 1) * 0.5f) * 11.0f;
        d.Detail(Circle({x, c.y - 5}, 4.5f), Paint::Radial(pal::kWhite, s.accent, {x, c.y - 5}, 4.5f));
    }
    for (float y : {c.y + 10, c.y + 15}) d.Ink(Line({c.x + 4, y}, {c.x + 22, y}, 1.8f));
    for (Vec2 p : {Vec2{c.x - 18, c.y - 18}, Vec2{c.x - 18, c.y + 18}, Vec2{c.x + 20, c.y + 18}}) {
        d.Detail(Circle(p, 2.0f), HighlightOf(s.skin));
    }
}

// Always two sockets, whatever s.eyes says; the accent colours the glow within them.
void SkullHead(Drawing& d, const BossModel& s) {
    const Vec2 c = kHead;
    d.Body(Circle({c.x, c.y - 4}, 25) | Box2(c.x - 10, c.y + 6, c.x + 22, c.y + 26, 7), s.skin);
    for (float x : {c.x + 2, c.x + 17}) {
        d.Ink(Ellipse({x, c.y - 4}, 6.0f, 7.0f));
        d.Detail(Circle({x + 1, c.y - 3}, 2.2f), Paint::Radial(pal::kWhite, s.accent, {x + 1, c.y - 3}, 2.2f));
    }
    d.Ink(Poly({{c.x + 9, c.y + 4}, {c.x + 12, c.y + 10}, {c.x + 6, c.y + 10}}));
    d.Ink(Line({c.x - 4, c.y + 17}, {c.x + 22, c.y + 17}, 1.6f));
    // Tooth gaps fall at x = 61, 66, 71, 76 and 81, stopping short of the jaw's right edge at 84.
    for (float x = c.x - 1; x < c.x + 22; x += 5.0f) d.Ink(Line({x, c.y + 13}, {x, c.y + 22}, 1.3f));
}

// The colour fields change role with the body: armor is the cloth, fur or plate, but Bare paints
// the torso in skin and leaves armor to the trousers, and Metal uses skin for its chest panel.
void Body(Drawing& d, const BossModel& s) {
    const Shape torso = TorsoShape();
    switch (s.body) {
        case BossBody::Robe:
            d.Body(Poly({{34, 78}, {90, 78}, {102, 144}, {22, 144}}, 6), s.armor);
            d.Detail(Poly({{50, 76}, {62, 96}, {74, 76}}), s.skin);
            d.Body(Box2(30, 108, 96, 116, 3), s.accent);
            return;
        case BossBody::Bare:
            d.Body(torso, s.skin);
            d.Ink(Polyline({{50, 90}, {58, 95}, {64, 92}}, 1.6f));
            d.Ink(Polyline({{66, 92}, {74, 95}, {82, 90}}, 1.6f));
            d.Ink(Line({65, 100}, {65, 112}, 1.4f));
            break;
        case BossBody::Suit:
            d.Body(torso, s.armor);
            // The shirt front starts at y = 72, above the torso's top at 74, so it is clipped to
            // the torso to keep the rounded outline intact.
            d.Body(torso & Poly({{54, 72}, {76, 72}, {68, 122}, {62, 122}}), pal::kWhite);
            d.Flat(Poly({{62, 78}, {68, 78}, {70, 104}, {65, 110}, {60, 104}}), s.accent);
            break;
        case BossBody::Metal:
            d.Body(torso, s.armor);
            d.Body(Box2(40, 84, 86, 114, 8), s.skin);
            d.Detail(Circle({64, 98}, 8), Paint::Radial(pal::kWhite, s.accent, {64, 98}, 8));
            d.Ink(Ring({64, 98}, 8.5f, 1.6f));
            break;
        case BossBody::Fur:
            d.Body(torso | Zigzag(26, 96, 118, 8, 6), s.armor);
            if (s.head == BossHead::Human) d.Detail(torso & Box2(50, 70, 76, 124), s.skin);
            break;
        case BossBody::Armor:
            d.Body(torso, s.armor);
            d.Body(Box2(42, 82, 86, 112, 10), Mix(s.armor, pal::kWhite, 0.25f));
            d.Flat(Star({64, 96}, 8.0f, 3.6f, 5), s.accent);
            break;
    }
}

// Handles only what lies on the front of the torso. Cape is drawn by DrawBoss and Spikes by
// ShoulderPad, so both fall through to the default here.
void Extras(Drawing& d, const BossModel& s) {
    switch (s.extra) {
        case BossExtra::Belt:
            d.Body(Box2(28, 110, 96, 120, 3), pal::kDarkBrown);
            // The buckle turns gold when the accent's red and blue both exceed 0.9, as in white;
            // green is not tested. Red 0.95 with blue 0.1 keeps the accent.
            d.Flat(Box2(56, 108, 72, 122, 3), s.accent.b > 0.9f && s.accent.r > 0.9f ? pal::kGold : s.accent);
            break;
        case BossExtra::Chain:
            d.Flat(Polyline({{46, 76}, {56, 96}, {72, 96}, {82, 76}}, 3.0f), pal::kGold);
            d.Flat(Circle({64, 100}, 6), pal::kGold);
            d.Detail(Circle({64, 100}, 2.5f), pal::kDarkBrown);
            break;
        case BossExtra::Medals:
            for (float x : {46.0f, 54.0f}) {
                d.Flat(Box2(x - 2.5f, 84, x + 2.5f, 92, 1), x < 50 ? pal::kRed : pal::kBlue);
                d.Flat(Circle({x, 95}, 3.5f), pal::kGold);
            }
            break;
        default:
            break;
    }
}

// Does nothing unless the body is Armor or Metal, so the Spikes extra has no effect on other
// bodies.
void ShoulderPad(Drawing& d, const BossModel& s, Vec2 c, float r) {
    if (s.body != BossBody::Armor && s.body != BossBody::Metal) return;
    if (s.extra == BossExtra::Spikes) {
        // Four spikes 40 apart, symmetrical around -90. They go down before the pad so that it
        // hides their bases: with r = 15 the bases lie 13 from the centre, under the pad, and the
        // tips at 25.
        for (float a : {-150.0f, -110.0f, -70.0f, -30.0f}) {
            d.Body(Poly({c + Direction(a - 14) * (r - 2), c + Direction(a) * (r + 10), c + Direction(a + 14) * (r - 2)},
                        1.0f),
                   pal::kSilver);
        }
    }
    d.Body(Circle(c, r), Mix(s.armor, pal::kWhite, 0.15f));
}

}  // namespace

// Paints from back to front, each part covering what came before, so the order of calls decides
// what overlaps what. Hair and face are read for human heads only; the other heads draw their own
// features.
Drawing DrawBoss(const BossModel& s) {
    Drawing d(Style{ink::kOutline, 3.4f, 1.8f, 5.5f, 2.4f, 1.4f, kFigureRimWidth, kFigureRim});
    // The last value relates this head to a radius of 17.5: 26 / 17.5 is about 1.49. It comes from
    // kHeadR so the shared hat, hair and face helpers follow a change of head size.
    const FigureFrame head{kHead, kHeadR, kHeadR / 17.5f};
    const bool human = s.head == BossHead::Human;
    const Color pants = s.body == BossBody::Bare ? s.armor : Darker(s.armor, 0.15f);

    // The cape hangs behind the whole figure, so it comes first; its collar strip has to wait
    // until the torso is down, or the torso would cover it.
    if (s.extra == BossExtra::Cape) d.Body(Poly({{38, 76}, {56, 76}, {40, 146}, {8, 142}}, 4), s.accent);
    if (human) {
        AddHatBack(d, head, s.hat, s.hatColor, s.accent);
        AddHairBack(d, head, s.hair, s.hairColor);
    }
    // Back arm, legs, body.
    const Color backSleeve = Darker(s.body == BossBody::Bare || s.body == BossBody::Fur ? s.skin : s.armor, 0.12f);
    d.Body(Segment({42, 92}, {88, 104}, 16), backSleeve);
    d.Body(Circle({92, 104}, 10), Darker(s.skin, 0.12f));
    // The leg at x = 50 is the far one and is darkened to set it apart. The hips box drawn
    // afterwards covers the tops of both legs and joins them.
    for (float x : {50.0f, 74.0f}) {
        d.Body(Segment({x, 118}, {x + 2, 142}, 19), x < 60 ? Darker(pants, 0.1f) : pants);
        d.Body(Ellipse({x + 6, kGround - 5}, 14, 6.5f), pal::kCharcoal);
    }
    d.Body(Box2(34, 108, 90, 128, 9), pants);
    ShoulderPad(d, s, {34, 82}, 15);
    Body(d, s);
    Extras(d, s);
    if (s.extra == BossExtra::Cape) d.Flat(Box2(34, 72, 92, 80, 3), s.accent);

    switch (s.head) {
        case BossHead::Human:
            d.Body(Circle(kHead, kHeadR), s.skin);
            // The ninja hat leaves no front hair showing, so a row may still name a hair style
            // with it; only the back hair is then drawn.
            if (s.hat != Hat::Ninja) AddHairFront(d, head, s.hair, s.hairColor);
            AddFace(d, head, s.face, s.skin, s.hairColor, s.accent);
            break;
        case BossHead::Monster:
            MonsterHead(d, s);
            break;
        case BossHead::Robot:
            RobotHead(d, s);
            break;
        case BossHead::Skull:
            SkullHead(d, s);
            break;
    }
    Horns(d, s);
    // Comes after the horns, so a hat covers them where they meet. This applies to every kind of
    // head, unlike the back of the hat, which only human heads get.
    if (s.hat != Hat::None) AddHat(d, head, s.hat, s.hatColor, s.accent);

    // Bare and Fur bodies have bare arms, as for the back sleeve above. The near arm is painted
    // last so that it passes in front of the torso and its extras.
    const Color sleeve = s.body == BossBody::Bare || s.body == BossBody::Fur ? s.skin : s.armor;
    ShoulderPad(d, s, {80, 94}, 13);
    d.Body(Segment({76, 98}, {100, 100}, 17), sleeve);
    d.Body(Circle({103, 100}, 10.5f), s.skin);
    // Everything above is laid out looking right; the mirrored drawing is what callers receive, so
    // left and right in these coordinates are swapped in the result.
    return d.Mirrored(kBossWidth * 0.5f);
}

}  // namespace atlasgen
