// The logos, the sound button, the loading hourglass, the help screen's hand, the prize
// wheel and the lights that turn behind rewards.
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"
#include "catalogue/UiKit.h"
#include "raster/BlockFont.h"

namespace atlasgen {
namespace {

// Both logos centre this string on x = 280 with the same layout. Nothing in Logo measures it
// against the banner, so a longer title could run past the ends of the plate.
constexpr const char* kTitle = "TARNWICK";

// Coordinates are written for a 560 by 240 canvas with x = 280 as the middle. Either banner shape
// is centred on y = 118, so the title, crosshair and stars fit both without being moved.
void Logo(Canvas& c, Color plate, Color rim, Color letters, bool pointed) {
    Drawing d(UiStyle(1.4f));
    const Shape banner = pointed ? Poly({{60, 60}, {500, 60}, {526, 118}, {500, 176}, {60, 176}, {34, 118}}, 10)
                                 : Box2(20, 56, 540, 180, 40);
    // The rim is the same banner grown by 10 and painted first, so the plate on top leaves an even
    // band of it showing.
    d.Body(banner.Inflated(10), rim);
    d.Body(banner, plate);
    const TextLayout big{9.0f, 1.0f};
    const Shape title = CentredText(kTitle, {280, 116}, big);
    // Shifted by (5, 7) and thickened by 5, the dark copy ends level with the letters on the left
    // but reaches 10 past them on the right and 12 below. It has to come before the letters or it
    // would cover them.
    d.Detail(title.Moved({5, 7}).Inflated(5), ink::kOutline);
    d.Flat(title, letters);
    // Intersecting with the title keeps the shade inside the letters; a plain rectangle here would
    // darken the plate as well.
    d.Detail(title & Below(124), WithAlpha(ShadowOf(letters), 0.6f));
    // A crosshair over the W and stars either side.
    d.Body(Ring({280, 22}, 14, 6), pal::kRed);
    // The bars reach 22 from the ring's centre, so the upright one starts at y = 0, the top edge
    // of the canvas. Moving the crosshair up would cut it off.
    d.Flat(Box2(277, 0, 283, 44, 2) | Box2(258, 19, 302, 25, 2), pal::kRed);
    for (float x : {110.0f, 450.0f}) d.Body(Star({x, 214}, 18, 8, 5), pal::kYellow);
    d.Body(Star({280, 214}, 22, 10, 5), pal::kYellow);
    d.Render(c);
}

// Adds the button to a drawing that the caller creates and renders. The muted flag sets the face
// colour and swaps the sound waves for a cross; the rest is common to both states.
void Speaker(Drawing& d, bool muted) {
    const Color face = muted ? pal::kGrey : pal::kGreen;
    // This darker disc sits 4 lower than the face and goes in first, so only a crescent of it
    // shows along the bottom, which gives the button its thickness.
    d.Add({Circle({44, 48}, 38), Paint::Solid(ShadowOf(face)), kSilhouette | kLined});
    d.Add({Circle({44, 44}, 38), Paint::Linear(Lighter(face, 0.2f), face, {44, 6}, {44, 82}), kSilhouette | kLined});
    d.Detail(Ellipse({44, 22}, 20, 7), WithAlpha(ink::kWhite, 0.4f));
    d.Flat(Box2(20, 34, 32, 54, 2) | Poly({{28, 36}, {44, 22}, {44, 66}, {28, 52}}, 2), pal::kWhite);
    if (muted) {
        d.Flat(Segment({52, 34}, {68, 54}, 6) | Segment({68, 34}, {52, 54}, 6), pal::kRed);
    } else {
        // Both rings are centred on the face. Keeping only what lies right of x = 52 and x = 58
        // turns them into two arcs in front of the horn.
        d.Flat(Ring({44, 44}, 12, 5) & RightOf(52) & Box2(0, 30, 100, 58), pal::kWhite);
        d.Flat(Ring({44, 44}, 22, 5) & RightOf(58) & Box2(0, 22, 100, 66), pal::kWhite);
    }
}

// The glass is mirrored about y = 60, its neck. Posts and caps come last because they must cover
// the edges of the glass.
void Hourglass(Canvas& c) {
    Drawing d(UiStyle(0.7f));
    const Color wood = pal::kBrown;
    d.Body(Poly({{16, 16}, {68, 16}, {46, 60}, {68, 104}, {16, 104}, {38, 60}}, 4), WithAlpha(Hex(0xd8f2ff), 0.9f));
    d.Detail(Poly({{24, 30}, {60, 30}, {44, 54}, {40, 54}}, 2), pal::kSand);
    d.Detail(Poly({{40, 66}, {44, 66}, {62, 98}, {22, 98}}, 2), pal::kSand);
    // The upper sand ends at y = 54 and the lower heap starts at 66, so this stream bridges the
    // neck and runs on into the heap in the same colour.
    d.Detail(Line({42, 56}, {42, 90}, 2), pal::kSand);
    d.Detail(Line({22, 24}, {30, 40}, 3), WithAlpha(ink::kWhite, 0.7f));
    for (float x : {12.0f, 68.0f}) d.Body(Box2(x, 10, x + 6, 110, 2), wood);
    d.Body(Box2(4, 4, 80, 16, 4), wood);
    d.Body(Box2(4, 104, 80, 116, 4), wood);
    d.Render(c);
}

// A gloved hand pointing up, its fingertip at (52, 14): the help screen's tap.
void TapHand(Canvas& c) {
    // Parts go from back to front: the palm covers the root of the thumb, the pointing finger lies
    // over the palm, and the cuff from y = 124 hides the palm's lower end at 132.
    Drawing d(UiStyle(0.9f));
    const Color glove = pal::kWhite;
    d.Body(Segment({36, 98}, {16, 76}, 20), glove);                     // thumb
    d.Body(Box2(28, 62, 102, 132, 24), glove);                          // palm
    for (float x : {72.0f, 88.0f}) d.Body(Circle({x, 70}, 13), glove);  // curled fingers
    d.Body(Segment({52, 24}, {52, 84}, 26), glove);                     // the pointing finger
    d.Detail(Segment({66, 92}, {92, 92}, 3), WithAlpha(ink::kOutline, 0.35f));
    d.Detail(Segment({64, 108}, {92, 108}, 3), WithAlpha(ink::kOutline, 0.35f));
    d.Detail(Ellipse({46, 36}, 5, 10), WithAlpha(ink::kWhite, 0.8f));  // shine on the fingertip
    d.Body(Box2(34, 124, 98, 146, 6), pal::kBlue);                     // cuff
    d.Render(c);
}

// Segment n sits where the wheel stops for prize n (see the atlas notes).
void Wheel(Canvas& c) {
    Drawing d(UiStyle(1.4f));
    const Vec2 m{240, 240};
    // Amounts and colours are parallel arrays read with the same n, so both need six entries in
    // the same order: n = 0 is 20 on red.
    const int amounts[] = {20, 30, 100, 80, 40, 50};
    const Color colors[] = {pal::kRed, pal::kYellow, pal::kBlue, pal::kGreen, pal::kPurple, pal::kOrange};
    d.Body(Circle(m, 230), pal::kGold);
    d.Flat(Circle(m, 206), pal::kWhite);
    for (int n = 0; n < 6; ++n) {
        // Segment 0 is centred on −60 and spans −90 to −30, so it starts at the top of the wheel
        // and lies just right of it. Segment 5, centred on 240, ends at that same top line.
        const float centre = 60.0f * static_cast<float>(n) - 60.0f;  // clockwise from +x, y down
        d.Detail(Sector(m, 204, centre - 30.0f, centre + 30.0f),
                 Paint::Radial(Lighter(colors[n], 0.25f), colors[n], m, 204));
        // Each segment draws only the spoke at its starting edge; the next segment supplies the
        // other one.
        d.Ink(Segment(m, m + Direction(centre - 30.0f) * 204, 4));
        const std::string text = std::to_string(amounts[n]);
        // The label is laid out upright, 150 above the hub, and then turned into place. Straight
        // up is −90, hence the 90 added below: n = 1 has centre 0 and turns by 90, from the top to
        // the right.
        const Vec2 top{240, 240 - 150};
        const Shape label = CentredText(text, top, TextLayout{6.0f, 1.0f});
        const float turn = centre + 90.0f;
        d.Detail(label.Inflated(4).Rotated(turn, m), ink::kOutline);
        d.Detail(label.Rotated(turn, m), pal::kWhite);
        d.Detail(Circle({240, 240 - 96}, 14).Inflated(3).Rotated(turn, m), ink::kOutline);
        d.Detail(Circle({240, 240 - 96}, 14).Rotated(turn, m), pal::kGold);
        d.Detail(Star({240, 240 - 96}, 8, 3.5f, 5).Rotated(turn, m), Darker(pal::kGold, 0.2f));
    }
    for (int i = 0; i < 18; ++i) {
        // Eighteen lamps 20 degrees apart, at radius 218, halfway between the white disc's edge at
        // 206 and the gold rim's at 230.
        const Vec2 p = m + Direction(20.0f * static_cast<float>(i)) * 218.0f;
        d.Detail(Circle(p, 6.5f), Paint::Radial(pal::kWhite, pal::kYellow, p, 6.5f));
    }
    // The hub comes after the segments because it hides the point where the spokes meet.
    d.Body(Circle(m, 36), pal::kGold);
    d.Detail(Star(m, 22, 10, 5), pal::kOrange);
    d.Render(c);
}

void Rays(Canvas& c) {
    // Only the width is read, so the canvas must be square for the rays to be centred.
    const float w = static_cast<float>(c.Width());
    const Vec2 m{w * 0.5f, w * 0.5f};
    std::vector<Shape> rays;
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        // Each ray is 16 degrees wide in a step of 30, which leaves gaps of 14. Stopping one unit
        // short of the half width keeps the ends inside the canvas.
        rays.push_back(Sector(m, w * 0.5f - 1.0f, a - 8.0f, a + 8.0f));
    }
    // Joined and filled once, so the translucent rays are not blended over one another where they
    // meet. The fade reaches zero at the half width.
    c.Fill(UnionOf(rays), Paint::Radial(WithAlpha(Hex(0xfff6c0), 0.85f), WithAlpha(pal::kYellow, 0.0f), m, w * 0.5f));
}

}  // namespace

// Each entry pairs a name and a size with the function that paints it. Apart from Rays, the
// painters use coordinates fixed for the size given here, so a size cannot be changed without
// redrawing its picture.
SpriteList EmblemSprites() {
    SpriteList out;
    out.push_back({"logodi", 560, 240, [](Canvas& c) { Logo(c, pal::kOrange, pal::kYellow, pal::kWhite, false); }});
    out.push_back({"logodi2", 560, 240, [](Canvas& c) { Logo(c, pal::kCrimson, pal::kGold, pal::kYellow, true); }});
    out.push_back({"shengyin_1", 88, 88, [](Canvas& c) {
                       Drawing d(UiStyle(0.8f));
                       Speaker(d, false);
                       d.Render(c);
                   }});
    out.push_back({"shengyin_2", 88, 88, [](Canvas& c) {
                       Drawing d(UiStyle(0.8f));
                       Speaker(d, true);
                       d.Render(c);
                   }});
    out.push_back({"hourglass", 84, 120, Hourglass});
    out.push_back({"tap_hand", 120, 152, TapHand});
    out.push_back({"turntable_wheel", 480, 480, Wheel});
    out.push_back({"turntable_pointer", 64, 88, [](Canvas& c) {
                       Drawing d(UiStyle(0.9f));
                       d.Body(Poly({{10, 30}, {54, 30}, {32, 82}}, 4), pal::kRed);
                       d.Body(Circle({32, 28}, 20), pal::kRed);
                       d.Flat(Circle({32, 28}, 8), pal::kGold);
                       d.Render(c);
                   }});
    out.push_back({"light_rays", 360, 360, Rays});
    out.push_back({"halo", 220, 220, [](Canvas& c) {
                       const Vec2 m{110, 110};
                       c.Fill(Circle(m, 109),
                              Paint::Radial(WithAlpha(Hex(0xfff6c0), 0.0f), WithAlpha(Hex(0xfff6c0), 0.0f), m, 109));
                       // The two rings fade in opposite directions: this one gains opacity
                       // outwards, about 0.35 at radius 54 and 0.7 at 108, while the next loses it
                       // and reaches zero at 109.
                       c.Fill(Ring(m, 80, 56),
                              Paint::Radial(WithAlpha(pal::kYellow, 0.0f), WithAlpha(Hex(0xfff2a0), 0.7f), m, 108));
                       c.Fill(Ring(m, 96, 24),
                              Paint::Radial(WithAlpha(Hex(0xfff2a0), 0.7f), WithAlpha(pal::kYellow, 0.0f), m, 109));
                   }});
    out.push_back({"light_burst", 256, 256, [](Canvas& c) {
                       const Vec2 m{128, 128};
                       // The colour reaches zero opacity at the circle's own radius, so no hard
                       // edge shows.
                       c.Fill(Circle(m, 127),
                              Paint::Radial(WithAlpha(ink::kWhite, 0.95f), WithAlpha(Hex(0xfff2a0), 0.0f), m, 127));
                   }});
    out.push_back({"sparkle", 64, 64, [](Canvas& c) {
                       const Vec2 m{32, 32};
                       c.Fill(Star(m, 30, 6, 4, 0), Paint::Radial(ink::kWhite, pal::kYellow, m, 30));
                       c.Fill(Circle(m, 6), ink::kWhite);
                   }});
    out.push_back({"spotlight", 220, 420, [](Canvas& c) {
                       c.Fill(Poly({{90, 0}, {130, 0}, {212, 396}, {8, 396}}),
                              Paint::Linear(WithAlpha(Hex(0xfff6d0), 0.7f), WithAlpha(Hex(0xfff6d0), 0.15f), {110, 0},
                                            {110, 396}));
                       // The pool of light is 208 wide against the beam's 204 at y = 396, so it
                       // covers the beam's straight lower edge.
                       c.Fill(Ellipse({110, 396}, 104, 22), WithAlpha(Hex(0xfff6d0), 0.35f));
                   }});
    return out;
}

}  // namespace atlasgen
