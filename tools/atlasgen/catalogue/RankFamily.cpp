// Military rank badges (one per rank, rising from private to legend) and the
// leaderboard's three trophies.
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"
#include "raster/BlockFont.h"
#include "raster/Drawing.h"

namespace atlasgen {
namespace {

// The plate marks the band of ranks: shields for the first nine, hexagons for the next three,
// circles for the next eight and diamonds for the last four.
enum class Plate { Shield, Hexagon, Round, Diamond };
enum class Emblem { Chevrons, Bars, Leaf, Eagle, Stars, Swords, Crown };

// Describes one badge completely; DrawRank needs nothing else. The table fills it by position, so
// the order of the fields matters.
struct Rank {
    Plate plate;
    Color field;
    // Also colours most emblems, so it has to stand out against the field.
    Color rim;
    Emblem emblem;
    // For swords and crowns this is the number of stars above them. Leaf and eagle do not read it.
    int count;    // chevrons, bars or stars
    // Above zero, the chevrons also get thinner and closer together.
    int rockers;  // arcs under the chevrons
    int extra;    // stars over a chevron badge or the swords
    bool wreath;
};

constexpr Color kBronze = pal::kBronze;
constexpr Color kSilver = pal::kSilver;
constexpr Color kGold = pal::kGold;
constexpr Color kPlatinum = Hex(0xe8fbff);

// Ordered from lowest to highest: row i becomes sprite junxian_(i + 1). Keep the rows in step with
// kRankCount, since extra rows do not compile while missing ones can be filled with default values
// unnoticed.
const Rank kRanks[kRankCount] = {
    {Plate::Shield, pal::kOlive, kBronze, Emblem::Chevrons, 1, 0, 0, false},
    {Plate::Shield, pal::kOlive, kBronze, Emblem::Chevrons, 2, 0, 0, false},
    {Plate::Shield, pal::kOlive, kBronze, Emblem::Chevrons, 3, 0, 0, false},
    {Plate::Shield, pal::kNavy, kSilver, Emblem::Chevrons, 3, 1, 0, false},
    {Plate::Shield, pal::kNavy, kSilver, Emblem::Chevrons, 3, 2, 0, false},
    {Plate::Shield, pal::kNavy, kSilver, Emblem::Chevrons, 3, 3, 0, false},
    {Plate::Shield, pal::kCrimson, kGold, Emblem::Chevrons, 3, 3, 1, false},
    {Plate::Shield, pal::kCrimson, kGold, Emblem::Chevrons, 3, 3, 1, true},
    {Plate::Shield, pal::kCrimson, kGold, Emblem::Chevrons, 3, 3, 2, true},
    {Plate::Hexagon, pal::kBlue, kGold, Emblem::Bars, 1, 0, 0, false},
    {Plate::Hexagon, pal::kBlue, kSilver, Emblem::Bars, 1, 0, 0, false},
    {Plate::Hexagon, pal::kBlue, kSilver, Emblem::Bars, 2, 0, 0, false},
    {Plate::Round, pal::kRed, kGold, Emblem::Leaf, 1, 0, 0, false},
    {Plate::Round, pal::kRed, kSilver, Emblem::Leaf, 1, 0, 0, false},
    {Plate::Round, pal::kRed, kSilver, Emblem::Eagle, 1, 0, 0, true},
    {Plate::Round, pal::kPurple, kGold, Emblem::Stars, 1, 0, 0, true},
    {Plate::Round, pal::kPurple, kGold, Emblem::Stars, 2, 0, 0, true},
    {Plate::Round, pal::kPurple, kGold, Emblem::Stars, 3, 0, 0, true},
    {Plate::Round, pal::kPurple, kGold, Emblem::Stars, 4, 0, 0, true},
    {Plate::Round, pal::kViolet, kGold, Emblem::Stars, 5, 0, 0, true},
    {Plate::Diamond, pal::kTeal, kPlatinum, Emblem::Swords, 1, 0, 1, false},
    {Plate::Diamond, pal::kTeal, kPlatinum, Emblem::Swords, 2, 0, 1, true},
    {Plate::Diamond, pal::kCrimson, kGold, Emblem::Crown, 1, 0, 1, true},
    {Plate::Diamond, Hex(0x2a1f4a), kGold, Emblem::Crown, 3, 0, 1, true},
};

// Plates are laid out on the 200 by 200 badge canvas. Polygons start at -90 degrees, which puts a
// corner at the top and makes the four-sided one stand as a diamond.
Shape PlateShape(Plate p) {
    switch (p) {
        case Plate::Shield:
            return Poly({{42, 34}, {158, 34}, {158, 106}, {100, 160}, {42, 106}}, 12);
        case Plate::Hexagon:
            return RegularPolygon({100, 100}, 78, 6, -90).Inflated(6);
        case Plate::Round:
            return Circle({100, 100}, 80);
        case Plate::Diamond:
            return RegularPolygon({100, 100}, 78, 4, -90).Inflated(6);
    }
    // Reached only by a value outside the enum; it gives the function a result on every path.
    return Circle({100, 100}, 80);
}

// Places six leaves up each side of a circle of radius 84 around the badge centre.
void Wreath(Drawing& d, Color c) {
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 6; ++i) {
            // Angle 90 points down, as y grows downwards. One side runs from 118 to 223 degrees
            // and the other mirrors it from 62 to -43, so the wreath is open at the bottom and
            // wider open at the top.
            const float a = 90.0f + side * (28.0f + 21.0f * static_cast<float>(i));
            const Vec2 p = Vec2{100, 100} + Direction(a) * 84.0f;
            // Each leaf turns about its own centre; the sign of side makes the two halves mirror
            // each other.
            d.Body(Ellipse(p, 11, 5).Rotated(a + side * 60.0f, p), c);
        }
    }
}

// Draws n stars centred on x 100, and nothing when n is 0.
void StarRow(Drawing& d, int n, float y, float r, Color c) {
    const float gap = r * 2.1f;
    for (int i = 0; i < n; ++i) {
        // Offsets are taken from the middle of the row: two stars sit half a gap left and right,
        // three at minus one, zero and plus one gap.
        const float x = 100.0f + (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * gap;
        d.Body(Star({x, y}, r, r * 0.45f, 5), c);
    }
}

// Builds the badge in layers, rim, field and then emblem, and renders it at once or, for wreathed
// ranks, shrunk inside a laurel.
void DrawRank(Canvas& c, const Rank& r) {
    Drawing d(Style{ink::kOutline, 6.0f, 3.0f, 9.0f, 4.0f, 2.5f});
    const Shape plate = PlateShape(r.plate);
    // The rim is the same plate grown by 8, so it shows as an even border around the field.
    d.Body(plate.Inflated(8), r.rim);
    d.Body(plate, r.field);
    const Color m = r.rim;
    switch (r.emblem) {
        case Emblem::Chevrons: {
            // Chevrons above, rockers below, stars on top; squeezed to fit the shield.
            const float step = r.rockers > 0 ? 17.0f : 22.0f;
            const float thick = r.rockers > 0 ? 11.0f : 14.0f;
            // Total height of the stack, used to centre it; a row of stars adds 16.
            const float height = step * static_cast<float>(r.count + r.rockers) + (r.extra > 0 ? 16.0f : 0.0f);
            // Centres the stack on y 92, above the canvas middle because the shield narrows
            // towards its point. With 3 chevrons, 3 rockers and a star, the height is 17 * 6 + 16
            // = 118 and top is 92 - 59 + 16 - 6 = 43. The chevrons then start at 43, 60 and 77,
            // and the star sits at 29.
            const float top = 92.0f - height * 0.5f + (r.extra > 0 ? 16.0f : 0.0f) - (r.rockers > 0 ? 6.0f : 0.0f);
            for (int i = 0; i < r.count; ++i) {
                const float y = top + step * static_cast<float>(i);
                d.Body(Polyline({{62, y + 22}, {100, y}, {138, y + 22}}, thick), m);
            }
            for (int i = 0; i < r.rockers; ++i) {
                // The 26 clears the feet of the last chevron, which hang 22 below its peak. In the
                // same example the rockers fall at 120, 137 and 154.
                const float y = top + step * static_cast<float>(r.count) + 26.0f + step * static_cast<float>(i);
                // The ring's centre is 44 above y and its radius is 44, so keeping only its lowest
                // part leaves a shallow arc that bottoms out at y.
                d.Body(Ring({100, y - 44}, 44, thick) & Below(y - 14) & Box2(56, 0, 144, 200), m);
            }
            if (r.extra > 0) StarRow(d, r.extra, top - 14.0f, 10, m);
            break;
        }
        case Emblem::Bars:
            for (int i = 0; i < r.count; ++i) {
                // Both layouts are centred on y 100: one bar covers 86 to 114, two cover 66 to 94
                // and 106 to 134.
                const float y = (r.count == 1 ? 86.0f : 66.0f) + 40.0f * static_cast<float>(i);
                d.Body(Box2(54, y, 146, y + 28, 8), m);
            }
            break;
        case Emblem::Leaf: {
            std::vector<Vec2> leaf;
            for (int i = 0; i < 14; ++i) {
                const float a = -90.0f + 360.0f * static_cast<float>(i) / 14.0f;
                // Even points are tips and odd points are notches at radius 28. The top tip is
                // longest at 62; the others shrink from 48.5 near the stem to 42.5 beside the top.
                const float rr =
                    (i % 2 == 0) ? (i == 0 ? 62.0f : 50.0f - static_cast<float>(std::abs(7 - i)) * 1.5f) : 28.0f;
                leaf.push_back(Vec2{100, 100} + Direction(a) * rr);
            }
            d.Body(Poly(leaf, 3) | Segment({100, 110}, {100, 160}, 8), m);
            break;
        }
        case Emblem::Eagle:
            // The wings are mirrored by the sign of s and come first, so the body and head cover
            // their inner ends.
            for (float s : {-1.0f, 1.0f}) {
                d.Body(Poly({{100 + s * 10, 90},
                             {100 + s * 66, 56},
                             {100 + s * 58, 82},
                             {100 + s * 70, 88},
                             {100 + s * 52, 108},
                             {100 + s * 12, 118}},
                            3),
                       m);
            }
            d.Body(Ellipse({100, 108}, 16, 26), m);
            d.Body(Circle({100, 74}, 13), m);
            d.Flat(Poly({{108, 72}, {122, 78}, {108, 82}}), pal::kYellow);
            break;
        case Emblem::Stars:
            // Up to three stars fit in one row. Four are split 2 and 2, five 3 and 2, with smaller
            // stars.
            if (r.count <= 3) {
                StarRow(d, r.count, 100, r.count == 1 ? 44.0f : 24.0f, m);
            } else {
                StarRow(d, r.count == 4 ? 2 : 3, 78, 20, m);
                StarRow(d, 2, 124, 20, m);
            }
            break;
        case Emblem::Swords:
            for (float s : {-1.0f, 1.0f}) {
                // The sword is modelled upright; blade, guard and grip then turn by the same angle
                // about the same point, which keeps them joined. The two angles, -38 and 38, make
                // the swords cross.
                const Shape blade = Box2(94, 34, 106, 140, 5) | Poly({{94, 34}, {100, 18}, {106, 34}});
                d.Body(blade.Rotated(s * 38.0f, {100, 100}), pal::kSilver);
                d.Body(Box2(80, 132, 120, 142, 4).Rotated(s * 38.0f, {100, 100}), pal::kGold);
                d.Body(Box2(95, 142, 105, 170, 4).Rotated(s * 38.0f, {100, 100}), pal::kBrown);
            }
            StarRow(d, r.count, 64, 16, m);
            break;
        case Emblem::Crown: {
            std::vector<Vec2> v{{52, 132}, {46, 66}};
            // Each step adds a valley and the next tip. With the first tip at x 46, the tips stand
            // at 46, 73, 100, 127 and 154.
            for (int i = 0; i < 4; ++i) {
                const float x = 46.0f + 27.0f * static_cast<float>(i);
                v.push_back({x + 13.5f, 100});
                v.push_back({x + 27.0f, 66});
            }
            v.push_back({148, 132});
            d.Body(Poly(v, 4), m);
            d.Detail(Circle({100, 116}, 8), pal::kRed);
            d.Detail(Circle({70, 116}, 5.5f), pal::kCyan);
            d.Detail(Circle({130, 116}, 5.5f), pal::kGreen);
            StarRow(d, r.count, 44, 12, pal::kWhite);
            break;
        }
    }
    if (!r.wreath) {
        d.Render(c);
        return;
    }
    // Wreathed ranks: a laurel around a slightly smaller badge.
    Drawing w(d.GetStyle());
    Wreath(w, pal::kGreen);
    // Added after the leaves, so the badge covers their inner ends. Scaling about the centre to
    // 0.8 takes a round rim from radius 88 to 70.4, inside the leaf circle of 84.
    w.Append(d.Scaled(0.8f, {100, 100}));
    w.Render(c);
}

// The cup is symmetrical about x 36, the middle of its 72-wide canvas.
void Trophy(Canvas& c, Color metal, int place) {
    Drawing d(Style{ink::kOutline, 3.0f, 1.6f, 5.0f, 2.2f, 1.2f});
    // The handles are rings clipped to their outer side; the cup is drawn later and covers the cut
    // ends.
    d.Body(Ring({14, 26}, 9, 5) & LeftOf(24), metal);
    d.Body(Ring({58, 26}, 9, 5) & RightOf(48), metal);
    d.Body(Box2(18, 64, 54, 76, 3), pal::kDarkBrown);
    d.Body(Box2(30, 50, 42, 66, 2), metal);
    d.Body(Poly({{12, 10}, {60, 10}, {56, 34}, {44, 50}, {28, 50}, {16, 34}}, 3), metal);
    const std::string digit = std::to_string(place);
    d.Detail(CentredText(digit, {36, 28}, TextLayout{3.0f, 1.0f}), ShadowOf(metal));
    d.Render(c);
}

}  // namespace

// Adds the badges first and the trophies after them, with both sets numbered from 1.
SpriteList RankSprites() {
    SpriteList out;
    for (int i = 0; i < kRankCount; ++i) {
        // A copy of the row goes into the stored function, which then does not depend on the loop.
        const Rank r = kRanks[i];
        out.push_back({"junxian_" + std::to_string(i + 1), 200, 200, [r](Canvas& c) { DrawRank(c, r); }});
    }
    const Color metals[] = {pal::kGold, pal::kSilver, pal::kBronze};
    for (int i = 0; i < 3; ++i) {
        const Color m = metals[i];
        // Captured by value because the metals array and the counter are gone once the list has
        // been returned.
        out.push_back({"trophy_" + std::to_string(i + 1), 72, 80, [m, i](Canvas& c) { Trophy(c, m, i + 1); }});
    }
    return out;
}

}  // namespace atlasgen
