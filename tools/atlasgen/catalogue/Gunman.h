#pragma once

#include <vector>

#include "raster/Drawing.h"

namespace atlasgen {

enum class Hair { Bald, Short, Spiky, Long, Mohawk, Afro, Ponytail, Curly, Bun, Slick };

enum class Hat {
    None,
    Cap,
    CapBack,
    Beanie,
    Cowboy,
    Beret,
    ArmyHelmet,
    TopHat,
    Headband,
    Bandana,
    Crown,
    Hood,
    Chef,
    Police,
    Viking,
    Tricorn,
    HardHat,
    Santa,
    Party,
    Wizard,
    Sombrero,
    Fez,
    Headphones,
    CatEars,
    BunnyEars,
    Propeller,
    SpaceHelmet,
    Ninja,
    KnightHelm,
    Mortarboard,
    Sailor,
    Bowler,
    Fedora,
    MotoHelmet,
    FireHelmet,
    Antennae,
    Horns
};

enum class Face {
    Plain,
    Sunglasses,
    EyePatch,
    Goggles,
    Moustache,
    Beard,
    Mask,
    Glasses,
    Monocle,
    ClownNose,
    Warpaint,
    Visor,
    Scar,
    Fangs,
    Stubble
};

enum class Top { Tee, Tank, Stripes, Vest, Jacket, Suit, Armor, Hoodie, Overalls, Coat, Robe, Jersey, Plaid };

enum class Extra { None, Cape, Backpack, Bandolier, Belt, Chain, Medal, Scarf, Star, Tank };

// One outfit of the wardrobe: the colours and pieces the gunman wears.
struct Outfit {
    Color skin;
    Hair hair;
    Color hairColor;
    Hat hat;
    Color hatColor;
    Face face;
    Top top;
    Color shirt;
    Color second;  // jacket, vest, stripes, bib …
    Color pants;
    Color shoes;
    Extra extra;
    Color accent;  // tie, badge, cape, jewel …
};

// Row n − 1 is outfit n.
const std::vector<Outfit>& OutfitTable();

// Where the parts of a figure sit, so headwear and faces can be fitted to any body.
struct FigureFrame {
    Vec2 head;
    float headRadius;
    float scale;  // 1 for the gunman; bigger figures scale the details
};

// The gunman wearing `outfit`, facing right (+x), in a kGunmanWidth × kGunmanHeight picture;
// his soles touch the bottom edge.
constexpr int kGunmanWidth = 80;
constexpr int kGunmanHeight = 108;
constexpr Vec2 kGunmanOffset{4.0f, 13.0f};
Drawing DrawGunman(const Outfit& outfit);

// Pieces shared with the other figures.
void AddHairBack(Drawing& d, const FigureFrame& f, Hair hair, Color color);
void AddHairFront(Drawing& d, const FigureFrame& f, Hair hair, Color color);
void AddHatBack(Drawing& d, const FigureFrame& f, Hat hat, Color color, Color accent);
void AddHat(Drawing& d, const FigureFrame& f, Hat hat, Color color, Color accent);
void AddFace(Drawing& d, const FigureFrame& f, Face face, Color skin, Color hair, Color accent);

}  // namespace atlasgen
