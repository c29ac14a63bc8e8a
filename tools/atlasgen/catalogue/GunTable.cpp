/*
 * Holds the data behind the gun sprites: shared four-colour schemes, an ordered list that pairs a
 * kind and a shape variant with a scheme, and a picture size for each kind. GunSprites walks the
 * list by index, asks SizeOf for the dimensions of each row and names the sprite after the index
 * plus one, so row order is the numbering. Nothing is drawn here; the variant travels inside the
 * model to DrawGun.
 */
#include "catalogue/Guns.h"
#include "catalogue/Palette.h"

namespace atlasgen {
namespace {

using namespace pal;

// Colour schemes shared by the table below.
constexpr GunLook kClassic{kGunmetal, kCharcoal, kBlack, kSteel};
// Values follow the field order of GunLook: frame, metal, furniture, accent. Here wood is the
// furniture and brass the accent.
constexpr GunLook kWoody{kGunmetal, kCharcoal, kWood, kBrass};
constexpr GunLook kDesert{kSand, kDarkGrey, kTan, kBrown};
constexpr GunLook kOliveDrab{kOlive, kCharcoal, Hex(0x4f5a2a), kSand};
constexpr GunLook kChrome{kSilver, kSteel, kCharcoal, kCyan};
constexpr GunLook kGilded{kGold, kBrass, kDarkBrown, kWhite};
constexpr GunLook kRedHot{kRed, kCharcoal, kBlack, kYellow};
constexpr GunLook kOcean{kBlue, kCharcoal, kNavy, kCyan};
constexpr GunLook kCandy{kPink, kWhite, kViolet, kYellow};
constexpr GunLook kArctic{kWhite, kGrey, kLightGrey, kBlue};
constexpr GunLook kJungle{kGreen, kCharcoal, kOlive, kLime};
constexpr GunLook kNeon{kPurple, kCharcoal, kViolet, kLime};
constexpr GunLook kTiger{kOrange, kCharcoal, kBlack, kYellow};
constexpr GunLook kTealSteel{kTeal, kDarkGrey, kCharcoal, kWhite};

}  // namespace

// Builds the list on the first call and returns the same object by reference from then on, so
// callers can keep the reference without copying. A gun's number is its index plus one: inserting
// or moving a row renumbers the guns after it and so changes their sprite names.
const std::vector<GunModel>& GunTable() {
    // Guns grow from sidearms to heavy weapons as their numbers rise.
    static const std::vector<GunModel> table{
        {GunKind::Pistol, 0, kClassic},        // 1
        {GunKind::Pistol, 1, kDesert},         // 2
        {GunKind::Pistol, 2, kChrome},         // 3
        {GunKind::Pistol, 3, kRedHot},         // 4
        {GunKind::Pistol, 4, kGilded},         // 5
        {GunKind::Revolver, 0, kWoody},        // 6
        {GunKind::Revolver, 1, kChrome},       // 7
        {GunKind::Revolver, 2, kGilded},       // 8
        {GunKind::Smg, 0, kClassic},           // 9
        {GunKind::Smg, 1, kOliveDrab},         // 10
        {GunKind::Smg, 2, kOcean},             // 11
        {GunKind::Smg, 3, kDesert},            // 12
        {GunKind::Smg, 4, kCandy},             // 13
        {GunKind::Smg, 5, kTealSteel},         // 14
        {GunKind::Rifle, 0, kWoody},           // 15
        {GunKind::Rifle, 1, kClassic},         // 16
        {GunKind::Rifle, 2, kDesert},          // 17
        {GunKind::Rifle, 3, kOliveDrab},       // 18
        {GunKind::Rifle, 4, kArctic},          // 19
        {GunKind::Rifle, 5, kJungle},          // 20
        {GunKind::Rifle, 6, kTiger},           // 21
        {GunKind::Rifle, 7, kGilded},          // 22
        {GunKind::Shotgun, 0, kWoody},         // 23
        {GunKind::Shotgun, 1, kClassic},       // 24
        {GunKind::Shotgun, 2, kWoody},         // 25
        {GunKind::Shotgun, 3, kRedHot},        // 26
        {GunKind::Shotgun, 4, kOliveDrab},     // 27
        {GunKind::Shotgun, 5, kChrome},        // 28
        {GunKind::Sniper, 0, kWoody},          // 29
        {GunKind::Sniper, 1, kOliveDrab},      // 30
        {GunKind::Sniper, 2, kDesert},         // 31
        {GunKind::Sniper, 3, kArctic},         // 32
        {GunKind::Sniper, 4, kClassic},        // 33
        {GunKind::Sniper, 5, kGilded},         // 34
        {GunKind::MachineGun, 0, kOliveDrab},  // 35
        {GunKind::MachineGun, 1, kClassic},    // 36
        {GunKind::MachineGun, 2, kDesert},     // 37
        {GunKind::MachineGun, 3, kOcean},      // 38
        {GunKind::MachineGun, 4, kTiger},      // 39
        {GunKind::Minigun, 0, kClassic},       // 40
        {GunKind::Minigun, 1, kRedHot},        // 41
        {GunKind::Minigun, 2, kGilded},        // 42
        {GunKind::Launcher, 0, kOliveDrab},    // 43
        {GunKind::Launcher, 1, kClassic},      // 44
        {GunKind::Launcher, 2, kDesert},       // 45
        {GunKind::Launcher, 3, kJungle},       // 46
        {GunKind::Launcher, 4, kRedHot},       // 47
        {GunKind::Blaster, 0, kArctic},        // 48
        {GunKind::Blaster, 1, kNeon},          // 49
        {GunKind::Blaster, 2, kOcean},         // 50
        {GunKind::Blaster, 3, kCandy},         // 51
        {GunKind::Blaster, 4, kTealSteel},     // 52
        {GunKind::Blaster, 5, kTiger},         // 53
        {GunKind::Blaster, 6, kGilded},        // 54
    };
    return table;
}

// The size depends on the kind alone, so the variants of a kind share one picture size: guns 29 to
// 34, the snipers, all get 136 by 44. A new kind needs its own case here.
GunSize SizeOf(GunKind kind) {
    switch (kind) {
        case GunKind::Pistol:
            return {52, 36};
        case GunKind::Revolver:
            return {62, 36};
        case GunKind::Smg:
            return {76, 44};
        case GunKind::Rifle:
            return {108, 44};
        case GunKind::Shotgun:
            return {106, 40};
        case GunKind::Sniper:
            return {136, 44};
        case GunKind::MachineGun:
            return {116, 52};
        case GunKind::Minigun:
            return {108, 50};
        case GunKind::Launcher:
            return {116, 46};
        case GunKind::Blaster:
            return {88, 44};
    }
    // The switch has no default label, so compilers can warn when an enumerator lacks a case. This
    // size answers for a value outside the listed kinds and gives every path a return.
    return {64, 40};
}

}  // namespace atlasgen
