// Buttons, panels, bars and tile frames of the menus, and the aim indicators.
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"
#include "catalogue/UiKit.h"
#include "raster/BlockFont.h"

namespace atlasgen {
namespace {

using Draw = std::function<void(Drawing&)>;

// Wraps a drawing routine as a sprite entry. Nothing is painted here: the returned entry holds a
// painter that, when called with a canvas, builds a fresh Drawing in the menu style, lets `draw`
// add its shapes and then renders them. `draw` and `scale` are captured by value because the
// painter outlives this call.
SpriteDef Ui(std::string name, int w, int h, Draw draw, float scale = 1.0f) {
    return {std::move(name), w, h, [draw, scale](Canvas& c) {
                Drawing d(UiStyle(scale));
                draw(d);
                d.Render(c);
            }};
}

// The darker disc sits four pixels lower than the face and goes in first, so it shows as a lip
// along the bottom. Raising the centre by two evens out the margins: at size 96 the radius is 43,
// the face starts at y = 3 and the lip ends at y = 93, three pixels from either edge. Icons must
// therefore be centred on size / 2 - 2, not on the middle of the sprite.
void RoundButton(Drawing& d, float size, Color face) {
    const float r = size * 0.5f - 5.0f;
    const Vec2 c{size * 0.5f, size * 0.5f - 2.0f};
    d.Add({Circle(c + Vec2{0, 4}, r), Paint::Solid(ShadowOf(face)), kSilhouette | kLined});
    d.Add(
        {Circle(c, r), Paint::Linear(Lighter(face, 0.2f), face, c - Vec2{0, r}, c + Vec2{0, r}), kSilhouette | kLined});
    d.Detail(Ellipse(c + Vec2{0, -r * 0.55f}, r * 0.55f, r * 0.2f), WithAlpha(ink::kWhite, 0.45f));
}

// White glyph with a dark outline, for icons on buttons.
void Glyph(Drawing& d, const Shape& s) {
    d.Flat(s, pal::kWhite);
}

// The glow must go in before the card, which covers its middle. The yellow box is inset by one
// pixel and the card by seven, so a translucent band of six pixels stays visible around a selected
// tile. The card has the same bounds with or without the glow, so switching states doesn't shift
// the tile.
void Frame(Drawing& d, float size, Color rim, Color field, bool glow) {
    if (glow) {
        d.Detail(Box2(1, 1, size - 1, size - 1, 26), WithAlpha(pal::kYellow, 0.5f));
    }
    Card(d, 7, 7, size - 7, size - 7, 22, rim, field, 9);
}

void Row(Drawing& d, float w, float h, Color rim, Color field) {
    Card(d, 5, 5, w - 5, h - 5, 20, rim, field, 7);
}

// Vertical measures follow from `h`. For h = 28 the body runs from y = 2 to 26 with a corner
// radius of 12, half its height, which makes the ends full semicircles. The pale gloss then covers
// y = 5 to 11 and the dark band starts at 19.6. The flags are 0, so the body asks for none of the
// outline or silhouette handling that buttons get.
void Bar(Drawing& d, float w, float h, Color fill) {
    d.Add({Box2(2, 2, w - 2, h - 2, (h - 4) * 0.5f), Paint::Linear(Lighter(fill, 0.25f), fill, {0, 2}, {0, h - 2}), 0});
    d.Detail(Box2(8, 5, w - 8, 5 + (h - 4) * 0.25f, 3), WithAlpha(ink::kWhite, 0.4f));
    d.Detail(Box2(2, h * 0.7f, w - 2, h - 2, (h - 4) * 0.3f), WithAlpha(ShadowOf(fill), 0.6f));
}

}  // namespace

// Builds the list in a fixed order and returns it before a single pixel is drawn. The painters run
// later, so they may hold only copies or constants, never references to locals of this function.
SpriteList InterfaceSprites() {
    SpriteList out;
    struct Named {
        const char* name;
        Color color;
    };
    const Named buttons[] = {{"btn_green", pal::kGreen}, {"btn_yellow", pal::kYellow}, {"btn_blue", pal::kBlue},
                             {"btn_red", pal::kRed},     {"btn_orange", pal::kOrange}, {"btn_purple", pal::kPurple},
                             {"btn_grey", pal::kGrey}};
    for (const Named& b : buttons) {
        // Copied so that the lambdas below can capture the colour by value. Capturing `b` by
        // reference would leave them pointing into the local `buttons` array after the function
        // has returned.
        const Color c = b.color;
        out.push_back(Ui(b.name, 240, 92, [c](Drawing& d) { Raised(d, 6, 6, 234, 86, 26, c, 9); }));
        // Adding 4 skips the "btn_" prefix, so "btn_green" also yields "btn_round_green". A name
        // added to the table has to start with those four characters, or the round variant gets a
        // mangled name.
        out.push_back(Ui(std::string("btn_round_") + (b.name + 4), 96, 96, [c](Drawing& d) { RoundButton(d, 96, c); }));
    }
    out.push_back(Ui("btn_close", 68, 68, [](Drawing& d) {
        RoundButton(d, 68, pal::kRed);
        // Both strokes cross at (34, 32), which is the centre RoundButton uses for size 68.
        Glyph(d, Segment({24, 22}, {44, 42}, 7) | Segment({44, 22}, {24, 42}, 7));
    }));
    out.push_back(Ui("btn_pause", 80, 80, [](Drawing& d) {
        RoundButton(d, 80, pal::kBlue);
        Glyph(d, Box2(28, 24, 36, 52, 3) | Box2(44, 24, 52, 52, 3));
    }));
    out.push_back(Ui("btn_play", 80, 80, [](Drawing& d) {
        RoundButton(d, 80, pal::kGreen);
        // The tip reaches further from the centre than the flat side does: x runs from 31 to 56 on
        // a button centred at 40. This puts the triangle's centre of mass at about 39.3, so it
        // looks balanced although its bounding box sits to the right.
        Glyph(d, Poly({{31, 23}, {56, 38}, {31, 53}}, 3));
    }));
    out.push_back(Ui(
        "icon_video", 72, 56,
        [](Drawing& d) {
            d.Body(Box2(6, 8, 50, 48, 8), pal::kOrange);
            d.Body(Poly({{50, 22}, {66, 12}, {66, 44}, {50, 34}}, 2), pal::kOrange);
            Glyph(d, Poly({{21, 18}, {37, 28}, {21, 38}}, 2));
        },
        0.75f));
    out.push_back(Ui(
        "icon_share", 64, 64,
        [](Drawing& d) {
            RoundButton(d, 64, pal::kBlue);
            Glyph(d, Circle({22, 32}, 5.5f) | Circle({42, 20}, 5.5f) | Circle({42, 42}, 5.5f) |
                         Segment({22, 32}, {42, 20}, 3.5f) | Segment({22, 32}, {42, 42}, 3.5f));
        },
        0.8f));
    out.push_back(Ui(
        "icon_back", 64, 64,
        [](Drawing& d) {
            RoundButton(d, 64, pal::kYellow);
            Glyph(d, Poly({{16, 30}, {32, 16}, {32, 25}, {46, 25}, {46, 35}, {32, 35}, {32, 44}}, 2));
        },
        0.8f));
    out.push_back(Ui(
        "icon_lock", 52, 60,
        [](Drawing& d) {
            // Only the part of the ring above y = 28 is kept as the shackle. The gold body starts
            // at y = 26 and is added afterwards, so it hides the cut ends; the overlap of two
            // pixels prevents a gap.
            d.Body(Ring({26, 24}, 12, 6) & Above(28), pal::kSilver);
            d.Body(Box2(8, 26, 44, 54, 6), pal::kGold);
            d.Ink(Circle({26, 37}, 4) | Box2(24, 38, 28, 47, 1.5f));
        },
        0.8f));
    out.push_back(Ui(
        "icon_outfits", 72, 64,
        [](Drawing& d) {
            d.Body(
                Poly({{22, 8}, {50, 8}, {66, 20}, {58, 32}, {52, 28}, {52, 58}, {20, 58}, {20, 28}, {14, 32}, {6, 20}},
                     2),
                pal::kRed);
            d.Detail(Poly({{30, 8}, {36, 16}, {42, 8}}), Darker(pal::kRed, 0.3f));
        },
        0.8f));
    out.push_back(Ui(
        "icon_wheel", 68, 68,
        [](Drawing& d) {
            const Color cs[] = {pal::kRed, pal::kYellow, pal::kBlue, pal::kGreen, pal::kOrange, pal::kPurple};
            d.Body(Circle({34, 34}, 28), pal::kWhite);
            // Angles are in degrees with -90 pointing up and 0 to the right. Six sectors of 60
            // degrees start at the top: the first spans -90 to -30, the last 210 to 270, which
            // closes the circle. `cs` needs one colour per sector. The radius of 24 leaves a white
            // rim of four pixels on the disc of 28.
            for (int i = 0; i < 6; ++i) {
                d.Detail(Sector({34, 34}, 24, -90.0f + 60.0f * static_cast<float>(i),
                                -30.0f + 60.0f * static_cast<float>(i)),
                         cs[i]);
            }
            d.Flat(Circle({34, 34}, 6), pal::kGold);
        },
        0.8f));
    out.push_back(Ui(
        "icon_blacklist", 64, 68,
        [](Drawing& d) {
            d.Body(Circle({32, 28}, 22) | Box2(20, 36, 44, 56, 6), pal::kCream);
            d.Ink(Ellipse({24, 28}, 6, 7) | Ellipse({40, 28}, 6, 7) | Poly({{32, 36}, {35, 42}, {29, 42}}));
            for (float x : {26.0f, 32.0f, 38.0f}) d.Ink(Line({x, 47}, {x, 55}, 2));
        },
        0.8f));
    out.push_back(Ui(
        "icon_medal", 60, 72,
        [](Drawing& d) {
            d.Body(Poly({{16, 4}, {28, 4}, {34, 30}, {22, 30}}), pal::kRed);
            d.Body(Poly({{32, 4}, {44, 4}, {38, 30}, {26, 30}}), pal::kBlue);
            // Added after the ribbons so that it covers their lower ends: they stop at y = 30,
            // while the disc begins at y = 26.
            d.Body(Circle({30, 46}, 20), pal::kGold);
            d.Detail(Star({30, 46}, 11, 5, 5), Darker(pal::kGold, 0.15f));
        },
        0.8f));

    out.push_back(Ui(
        "panel", 600, 760, [](Drawing& d) { Card(d, 8, 8, 592, 752, 44, pal::kBlue, pal::kCream, 18); }, 1.5f));
    out.push_back(Ui(
        "panel_small", 520, 340, [](Drawing& d) { Card(d, 8, 8, 512, 332, 36, pal::kBlue, pal::kCream, 14); }, 1.3f));
    out.push_back(Ui("panel_dark", 520, 340, [](Drawing& d) {
        d.Add({Box2(6, 6, 514, 334, 36), Paint::Solid(WithAlpha(Hex(0x141428), 0.82f)), 0});
    }));
    out.push_back(Ui(
        "panel_header", 460, 104,
        [](Drawing& d) {
            // The two ribbon tails mirror each other about x = 230 and go in before the banner.
            // The banner starts at x = 40 and the left tail reaches x = 60, so 20 pixels are
            // tucked underneath and the tail seems to come from behind.
            d.Body(Poly({{6, 40}, {60, 40}, {60, 92}, {6, 92}, {24, 66}}), Darker(pal::kRed, 0.25f));
            d.Body(Poly({{454, 40}, {400, 40}, {400, 92}, {454, 92}, {436, 66}}), Darker(pal::kRed, 0.25f));
            Raised(d, 40, 8, 420, 92, 18, pal::kRed, 10);
        },
        1.2f));
    out.push_back(Ui(
        "bar_back", 404, 36,
        [](Drawing& d) {
            // The trough measures 396 by 28 inside its margin of four pixels, exactly the size of
            // the bar_fill sprites below. A fill placed at offset (4, 4) lines up with it, so
            // change these sizes together.
            d.Add({Box2(4, 4, 400, 32, 14), Paint::Solid(Hex(0x2a2838)), kSilhouette});
            d.Detail(Box2(8, 20, 396, 29, 8), WithAlpha(ink::kBlack, 0.3f));
        },
        0.9f));
    const Named fills[] = {{"bar_fill_green", pal::kLime},
                           {"bar_fill_yellow", pal::kYellow},
                           {"bar_fill_red", pal::kRed},
                           {"bar_fill_blue", pal::kCyan}};
    for (const Named& f : fills) {
        const Color c = f.color;
        out.push_back(Ui(f.name, 396, 28, [c](Drawing& d) { Bar(d, 396, 28, c); }));
    }
    // Quarter disc swept by the gun: its corner (bottom left) is the pivot, it opens up and right.
    out.push_back({"aim_sector", 256, 256, [](Canvas& c) {
                       // The pivot is the canvas corner itself, so a sprite anchored at its bottom
                       // left turns about the right point. This painter fills the canvas directly
                       // instead of going through Ui, which keeps the menu style off the
                       // translucent shapes.
                       const Vec2 o{0, 256};
                       c.Fill(Sector(o, 255, -90, 0),
                              Paint::Radial(WithAlpha(pal::kWhite, 0.10f), WithAlpha(pal::kYellow, 0.38f), o, 255));
                       // The ring is a full circle about the pivot; intersecting it with the
                       // quarter sector leaves just the arc that edges the disc.
                       c.Fill(Ring(o, 251, 6) & Sector(o, 256, -90, 0), WithAlpha(pal::kYellow, 0.85f));
                   }});
    out.push_back(
        {"aim_line", 256, 10, [](Canvas& c) {
             // The dark strip is three pixels taller than the white one drawn over it, leaving 1.5
             // pixels on either side to keep the line readable on bright backgrounds. Both fade to
             // the right, the dark one to nothing and the white one to 0.2.
             c.Fill(Box2(0, 2, 256, 8, 3),
                    Paint::Linear(WithAlpha(ink::kOutline, 0.55f), WithAlpha(ink::kOutline, 0.0f), {0, 5}, {256, 5}));
             c.Fill(Box2(0, 3.5f, 256, 6.5f, 1.5f),
                    Paint::Linear(WithAlpha(pal::kWhite, 1.0f), WithAlpha(pal::kWhite, 0.2f), {0, 5}, {256, 5}));
         }});
    out.push_back(Ui(
        "red_dot", 28, 28,
        [](Drawing& d) {
            d.Body(Circle({14, 14}, 10), pal::kRed);
            d.Detail(Circle({11, 10.5f}, 2.6f), WithAlpha(ink::kWhite, 0.8f));
        },
        0.6f));
    out.push_back(Ui(
        "badge_new", 80, 40,
        [](Drawing& d) {
            d.Body(Box2(5, 5, 75, 35, 10), pal::kRed);
            Glyph(d, CentredText("NEW", {40, 20}, TextLayout{3.0f, 1.0f}));
        },
        0.7f));
    out.push_back(Ui(
        "tick", 60, 60,
        [](Drawing& d) {
            d.Body(Circle({30, 30}, 24), pal::kGreen);
            Glyph(d, Polyline({{18, 31}, {27, 40}, {43, 21}}, 7));
        },
        0.8f));
    out.push_back({"stamp_eliminated", 176, 80, [](Canvas& c) {
                       const Color red = WithAlpha(Hex(0xd8283a), 0.92f);
                       const Vec2 m{88, 40};
                       // Subtracting the inner box leaves a hollow border seven pixels thick.
                       // Frame and text must be turned by the same angle about the same point to
                       // stay aligned. At ten degrees a frame corner, 76 across and 24 down from
                       // the centre, reaches about 37 pixels vertically, within the 40 available.
                       const Shape frame = Box2(12, 16, 164, 64, 10) - Box2(19, 23, 157, 57, 6);
                       c.Fill(frame.Rotated(-10, m), red);
                       c.Fill(CentredText("ELIMINATED", m, TextLayout{2.2f, 1.0f}).Rotated(-10, m), red);
                   }});

    // Gun-shop tiles: locked, owned, selected.
    out.push_back(Ui("biankuanghui", 184, 184, [](Drawing& d) { Frame(d, 184, Hex(0x6a6e7e), Hex(0x9a9eae), false); }));
    out.push_back(Ui("biankuang_2", 184, 184, [](Drawing& d) { Frame(d, 184, pal::kBlue, Hex(0xdce9ff), false); }));
    out.push_back(Ui("biankuangshi_2", 184, 184, [](Drawing& d) { Frame(d, 184, pal::kOrange, Hex(0xfff2c0), true); }));
    // Wardrobe tiles: locked, owned, selected.
    out.push_back(Ui("juesehuidi_1", 184, 184, [](Drawing& d) { Frame(d, 184, Hex(0x6a6e7e), Hex(0x9a9eae), false); }));
    out.push_back(Ui("juesekuang_1", 184, 184, [](Drawing& d) { Frame(d, 184, pal::kTeal, Hex(0xd8f6f0), false); }));
    out.push_back(
        Ui("juesexuanzhong_1", 184, 184, [](Drawing& d) { Frame(d, 184, pal::kGreen, Hex(0xeaffc8), true); }));
    out.push_back({"select_frame", 200, 200, [](Canvas& c) {
                       // A soft band ten pixels wide lies under a solid one of five, from 5 to 10.
                       // Both are hollow, so whatever is drawn beneath the frame stays visible
                       // through the middle.
                       c.Fill(Box2(2, 2, 198, 198, 30) - Box2(12, 12, 188, 188, 22), WithAlpha(pal::kYellow, 0.55f));
                       c.Fill(Box2(5, 5, 195, 195, 28) - Box2(10, 10, 190, 190, 24), pal::kYellow);
                   }});
    // Achievement rows: plain and claimable.
    out.push_back(Ui("chengjiudi_1", 624, 124, [](Drawing& d) { Row(d, 624, 124, Hex(0x5a74b8), Hex(0xe8eeff)); }));
    out.push_back(Ui("chengjiudi_2", 624, 124, [](Drawing& d) { Row(d, 624, 124, pal::kOrange, Hex(0xfff0b8)); }));
    // Black-list entries: still wanted, eliminated.
    out.push_back(Ui("mingdandi_1", 624, 132, [](Drawing& d) {
        Row(d, 624, 132, Hex(0x4a5070), Hex(0xeef0f8));
        // The disc is centred on half the row height, 66 of 132. The second entry repeats the same
        // centre and radius, so content laid over one row fits the other too.
        d.Add({Circle({70, 66}, 46), Paint::Solid(Hex(0xc8ccdc)), kLined});
    }));
    out.push_back(Ui("mingdandi_2", 624, 132, [](Drawing& d) {
        Row(d, 624, 132, Hex(0x8a2a34), Hex(0xf4c8c8));
        d.Add({Circle({70, 66}, 46), Paint::Solid(Hex(0xd89a9a)), kLined});
    }));
    out.push_back(Ui("listanniu_1", 264, 92, [](Drawing& d) { Raised(d, 6, 6, 258, 86, 26, pal::kGrey, 9); }));
    out.push_back(Ui("listanniu_2", 264, 92, [](Drawing& d) { Raised(d, 6, 6, 258, 86, 26, pal::kGreen, 9); }));
    // Lucky-draw slots: coins, the gun, opened.
    out.push_back(
        Ui("choujiangkuang_1", 164, 164, [](Drawing& d) { Frame(d, 164, pal::kBlue, Hex(0xcfe4ff), false); }));
    out.push_back(
        Ui("choujiangkuang_2", 164, 164, [](Drawing& d) { Frame(d, 164, pal::kPurple, Hex(0xf0dcff), true); }));
    out.push_back(Ui("choujiangkuang_3", 164, 164, [](Drawing& d) { Frame(d, 164, pal::kGold, Hex(0xfff8d8), true); }));
    out.push_back(Ui(
        "tab_on", 184, 68, [](Drawing& d) { Raised(d, 5, 5, 179, 63, 18, pal::kOrange, 7); }, 0.8f));
    out.push_back(Ui(
        "tab_off", 184, 68, [](Drawing& d) { Raised(d, 5, 5, 179, 63, 18, Hex(0x7a80a0), 7); }, 0.8f));
    // The boss's speech bubble; its tail points down to the left.
    out.push_back(Ui(
        "dialog_bubble", 264, 112,
        [](Drawing& d) {
            // Box and tail are united before painting, so they are handled as a single shape and
            // no edge shows where they meet. The tail's top corners lie inside the box, which ends
            // at y = 84.
            d.Add({Box2(6, 6, 258, 84, 30) | Poly({{40, 70}, {70, 78}, {30, 104}}, 2), Paint::Solid(pal::kWhite),
                   kSilhouette | kShaded});
        },
        0.8f));
    // Filled from edge to edge with no margin, outline or gradient, so stretching it to another
    // size still gives one flat colour.
    out.push_back({"pixel_white", 8, 8, [](Canvas& c) { c.Fill(Rect(0, 0, 8, 8), ink::kWhite); }});
    out.push_back({"pixel_black", 8, 8, [](Canvas& c) { c.Fill(Rect(0, 0, 8, 8), ink::kBlack); }});
    return out;
}

}  // namespace atlasgen
