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

const std::vector<GunModel>& GunTable() {
    // Each gun drawn as the kind its name says (GunData.txt gives the names).
    static const std::vector<GunModel> table{
        {GunKind::Pistol, 0, kClassic},        // 1 Rookie Pistol
        {GunKind::Pistol, 1, kOliveDrab},      // 2 Service Pistol
        {GunKind::Revolver, 0, kWoody},        // 3 Snub Revolver
        {GunKind::Shotgun, 1, kWoody},         // 4 Double Barrel
        {GunKind::Shotgun, 0, kClassic},       // 5 Pump Shotgun
        {GunKind::Smg, 0, kClassic},           // 6 Pocket SMG
        {GunKind::Rifle, 0, kWoody},           // 7 Hunting Rifle
        {GunKind::Shotgun, 2, kWoody},         // 8 Sawed Off
        {GunKind::Rifle, 1, kOliveDrab},       // 9 Scout Carbine
        {GunKind::Revolver, 1, kClassic},      // 10 Black Magnum
        {GunKind::Shotgun, 3, kClassic},       // 11 Riot Shotgun
        {GunKind::Smg, 1, kWoody},             // 12 Tommy Gun
        {GunKind::Rifle, 2, kWoody},           // 13 Lever Action
        {GunKind::Smg, 2, kClassic},           // 14 Twin Uzis
        {GunKind::Rifle, 3, kOliveDrab},       // 15 Battle Rifle
        {GunKind::Sniper, 0, kWoody},          // 16 Bolt Sniper
        {GunKind::Shotgun, 4, kOliveDrab},     // 17 Drum Shotgun
        {GunKind::Revolver, 2, kChrome},       // 18 Heavy Revolver
        {GunKind::Rifle, 4, kClassic},         // 19 Assault Rifle
        {GunKind::Shotgun, 5, kClassic},       // 20 Auto Shotgun
        {GunKind::Smg, 3, kOcean},             // 21 Storm SMG
        {GunKind::Rifle, 5, kWoody},           // 22 Elephant Gun
        {GunKind::Sniper, 1, kDesert},         // 23 Marksman DMR
        {GunKind::Shotgun, 1, kGilded},        // 24 Blunderbuss
        {GunKind::Pistol, 4, kGilded},         // 25 Golden Deagle
        {GunKind::MachineGun, 0, kOliveDrab},  // 26 Light Machine Gun
        {GunKind::Sniper, 2, kClassic},        // 27 Anti Material Rifle
        {GunKind::Pistol, 3, kTiger},          // 28 Flare Pistol
        {GunKind::Shotgun, 3, kJungle},        // 29 Combat Shotgun
        {GunKind::Rifle, 6, kClassic},         // 30 Compact Rifle
        {GunKind::Blaster, 0, kTiger},         // 31 Nail Gun
        {GunKind::Revolver, 0, kChrome},       // 32 Twin Revolvers
        {GunKind::Shotgun, 5, kOliveDrab},     // 33 Trench Gun
        {GunKind::Rifle, 7, kDesert},          // 34 Carbine Burst
        {GunKind::Sniper, 3, kWoody},          // 35 Long Rifle
        {GunKind::Shotgun, 4, kTealSteel},     // 36 Street Sweeper
        {GunKind::Pistol, 2, kChrome},         // 37 Chrome Pistol
        {GunKind::Smg, 4, kClassic},           // 38 Heavy SMG
        {GunKind::Revolver, 1, kChrome},       // 39 Double Magnum
        {GunKind::Shotgun, 0, kDesert},        // 40 Slug Shotgun
        {GunKind::Rifle, 1, kClassic},         // 41 Tactical Rifle
        {GunKind::Revolver, 2, kClassic},      // 42 Hand Cannon
        {GunKind::Minigun, 0, kClassic},       // 43 Gatling Gun
        {GunKind::Sniper, 4, kArctic},         // 44 Ghost Sniper
        {GunKind::Shotgun, 4, kRedHot},        // 45 Dragon Shotgun
        {GunKind::Blaster, 1, kNeon},          // 46 Laser Pistol
        {GunKind::Blaster, 2, kOcean},         // 47 Plasma Rifle
        {GunKind::Blaster, 4, kChrome},        // 48 Rail Gun
        {GunKind::Minigun, 1, kRedHot},        // 49 Minigun
        {GunKind::Shotgun, 5, kOcean},         // 50 Thunder Shotgun
        {GunKind::Revolver, 0, kGilded},       // 51 Royal Revolver
        {GunKind::Smg, 5, kCandy},             // 52 Vortex SMG
        {GunKind::Minigun, 2, kGilded},        // 53 Golden Minigun
        {GunKind::MachineGun, 4, kTiger},      // 54 Tarnwick Special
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
