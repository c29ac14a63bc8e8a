/*
 * Holds the wardrobe as one constant list, built on first use and shared by reference with every
 * caller. Each row fills an Outfit by position, and DrawGunman turns such a row into a picture:
 * the enum values choose which shapes are painted, and the colours fill them. What a colour ends
 * up on depends on the chosen pieces, so a row has to be read together with the drawing code. For
 * instance, `second` is the sleeve and body colour of a jacket, but only the stripes of a jersey
 * and the collar of a robe.
 */
#include "catalogue/Gunman.h"
#include "catalogue/Palette.h"

namespace atlasgen {

using namespace pal;

// A row's position is its identity, so inserting, removing or sorting rows renumbers every outfit
// after that point; new ones belong at the end. The enums are scoped, so a misplaced piece fails
// to compile, but swapped neighbouring colours such as shirt and second do not. Row 5 shows how
// values combine: Top::Coat with a kWhite shirt and kSand second gives sand sleeves and coat with
// a white strip at the chest. Skin may be any colour, as in row 38, since it simply fills the head
// and hands. Hat::None rows still need a hat colour to keep later values in place.
const std::vector<Outfit>& OutfitTable() {
    // Each outfit drawn as its name says (SkinUnlockData.txt gives the names).
    // skin, hair, hair colour, hat, hat colour, face, top, shirt, second, pants, shoes, extra, accent
    static const std::vector<Outfit> table{
        {kSkin, Hair::Short, kHairBrown, Hat::None, kBlack, Face::Plain, Top::Tee, kBlue, kBlue, kNavy, kDarkBrown,
         Extra::Belt, kGold},  // 1 Street Rookie
        {kSkin, Hair::Short, kHairBrown, Hat::None, kBlack, Face::Plain, Top::Jacket, kWhite, Hex(0x4a6fa5), kNavy,
         kDarkBrown, Extra::None, kSilver},  // 2 Denim Jacket
        {kSkinTan, Hair::Short, kHairBlack, Hat::None, kRed, Face::Plain, Top::Hoodie, kGreen, kGreen, kGreen, kWhite,
         Extra::None, kWhite},  // 3 Tracksuit
        {kSkinTan, Hair::Long, kHairBrown, Hat::Bandana, kRed, Face::Beard, Top::Vest, kGrey, kBlack, kNavy, kBlack,
         Extra::None, kWhite},  // 4 Biker
        {kSkin, Hair::Short, kHairBrown, Hat::Bowler, kBrown, Face::Monocle, Top::Coat, kWhite, kSand, kBrown,
         kDarkBrown, Extra::None, kDarkBrown},  // 5 Detective
        {kSkinTan, Hair::Short, kHairBlack, Hat::Cap, kRed, Face::Plain, Top::Hoodie, kRed, kRed, kCharcoal, kWhite,
         Extra::None, kWhite},  // 6 Hoodie
        {kSkin, Hair::Short, kHairBrown, Hat::Cowboy, kBrown, Face::Stubble, Top::Vest, kCream, kBrown, kNavy,
         kDarkBrown, Extra::Belt, kGold},  // 7 Cowboy
        {kSkinLight, Hair::Short, kHairBrown, Hat::Chef, kWhite, Face::Moustache, Top::Jacket, kWhite, kWhite,
         kCharcoal, kBlack, Extra::Scarf, kRed},  // 8 Chef
        {kSkinDark, Hair::Short, kHairBlack, Hat::Headband, kRed, Face::Plain, Top::Tank, kWhite, kWhite, kRed, kRed,
         Extra::Belt, kGold},  // 9 Boxer
        {kSkin, Hair::Short, kHairBlond, Hat::Sailor, kWhite, Face::Plain, Top::Stripes, kWhite, kBlue, kNavy, kBlack,
         Extra::Scarf, kRed},  // 10 Sailor
        {kSkinBrown, Hair::Short, kHairBlack, Hat::FireHelmet, kRed, Face::Plain, Top::Coat, kGrey, kYellow, kYellow,
         kBlack, Extra::Tank, kGold},  // 11 Firefighter
        {kSkinDark, Hair::Short, kHairBlack, Hat::Cap, kNavy, Face::Plain, Top::Jersey, kWhite, kNavy, kWhite, kBlack,
         Extra::None, kWhite},  // 12 Baseball Player
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Cap, kBrown, Face::Goggles, Top::Jacket, kBrown, kWhite, kCharcoal,
         kBlack, Extra::Scarf, kWhite},  // 13 Pilot
        {kSkin, Hair::Short, kHairBlack, Hat::Ninja, kCharcoal, Face::Plain, Top::Robe, kCharcoal, kCharcoal, kCharcoal,
         kBlack, Extra::None, kRed},  // 14 Ninja
        {kSkinLight, Hair::Short, kHairBrown, Hat::Beanie, kCharcoal, Face::Beard, Top::Plaid, kRed, kBlack, kNavy,
         kDarkBrown, Extra::None, kRed},  // 15 Lumberjack
        {kSkinTan, Hair::Short, kHairBlack, Hat::Cap, kBlue, Face::Stubble, Top::Overalls, kWhite, kBlue, kBlue,
         kDarkBrown, Extra::None, kYellow},  // 16 Mechanic
        {kSkin, Hair::Short, kHairBrown, Hat::SpaceHelmet, kWhite, Face::Plain, Top::Armor, kWhite, kLightGrey, kWhite,
         kGrey, Extra::Backpack, kOrange},  // 17 Astronaut
        {kSkinLight, Hair::Mohawk, kPink, Hat::None, kBlack, Face::Plain, Top::Jacket, kRed, kBlack, kCharcoal, kBlack,
         Extra::Chain, kSilver},  // 18 Rock Star
        {kSkin, Hair::Slick, kHairBlack, Hat::None, kBlack, Face::Plain, Top::Suit, kWhite, kCharcoal, kCharcoal,
         kBlack, Extra::None, kRed},  // 19 Tuxedo
        {kSkin, Hair::Bun, kHairBlack, Hat::Headband, kWhite, Face::Plain, Top::Robe, kNavy, kWhite, kNavy, kBrown,
         Extra::None, kRed},  // 20 Samurai
        {kSkinTan, Hair::Long, kHairBlack, Hat::Tricorn, kBlack, Face::EyePatch, Top::Stripes, kWhite, kRed, kNavy,
         kDarkBrown, Extra::Belt, kGold},  // 21 Pirate
        {kSkin, Hair::Short, kHairBlack, Hat::Antennae, kGrey, Face::Visor, Top::Armor, kSteel, kLightGrey, kSteel,
         kDarkGrey, Extra::None, kCyan},  // 22 Cyborg
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Cap, kOrange, Face::Goggles, Top::Jacket, kGrey, kOrange, kCharcoal,
         kBlack, Extra::Tank, kGreen},  // 23 Zombie Hunter
        {kSkin, Hair::Slick, kHairBlack, Hat::Fedora, kCharcoal, Face::Scar, Top::Suit, kWhite, kCharcoal, kCharcoal,
         kWhite, Extra::None, kRed},  // 24 Gangster
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Police, kNavy, Face::Sunglasses, Top::Tee, kBlue, kBlue, kNavy,
         kBlack, Extra::Belt, kGold},  // 25 Police Officer
        {kSkinTan, Hair::Short, kHairBlack, Hat::ArmyHelmet, kOlive, Face::Plain, Top::Tee, kOlive, kOlive,
         Hex(0x5a6430), kBlack, Extra::Bandolier, kSand},  // 26 Soldier
        {kSkinTan, Hair::Long, kHairBlond, Hat::None, kBlack, Face::Sunglasses, Top::Tank, kRed, kRed, kCyan, kYellow,
         Extra::Chain, kWhite},  // 27 Lifeguard
        {kSkinLight, Hair::Short, kHairBrown, Hat::None, kBlack, Face::Mask, Top::Coat, kCyan, kWhite, kNavy, kWhite,
         Extra::None, Hex(0x8fd8c8)},  // 28 Surgeon
        {kSkinTan, Hair::Short, kHairBlack, Hat::Sombrero, kSand, Face::Moustache, Top::Jacket, kWhite, kBlack, kBlack,
         kBlack, Extra::Belt, kRed},  // 29 Mariachi
        {kSkinLight, Hair::Long, kHairRed, Hat::Viking, kSteel, Face::Beard, Top::Vest, kBrown, Hex(0x8a8f6a),
         kDarkBrown, kDarkBrown, Extra::Belt, kGold},  // 30 Viking
        {kSkin, Hair::Short, kHairBrown, Hat::KnightHelm, kSilver, Face::Plain, Top::Armor, kGrey, kSilver, kSteel,
         kDarkGrey, Extra::Cape, kBlue},  // 31 Knight
        {kSkinTan, Hair::Short, kHairBrown, Hat::Crown, kGold, Face::Beard, Top::Robe, kWhite, kGold, kWhite,
         kDarkBrown, Extra::Cape, kRed},  // 32 Pharaoh
        {kSkin, Hair::Short, kHairBrown, Hat::SpaceHelmet, kWhite, Face::Plain, Top::Armor, kCharcoal, kCyan, kCharcoal,
         kGrey, Extra::Tank, kYellow},  // 33 Scuba Diver
        {kSkin, Hair::Short, kHairBrown, Hat::MotoHelmet, kRed, Face::Plain, Top::Jacket, kWhite, kRed, kCharcoal,
         kBlack, Extra::None, kWhite},  // 34 Race Driver
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Fez, kRed, Face::Plain, Top::Suit, kWhite, kPurple, kPurple, kBlack,
         Extra::None, kGold},  // 35 Magician
        {kSkinLight, Hair::Afro, kOrange, Hat::None, kBlack, Face::ClownNose, Top::Overalls, kYellow, kRed, kBlue, kRed,
         Extra::None, kWhite},  // 36 Clown
        {kSkinLight, Hair::Long, kHairRed, Hat::Viking, kGold, Face::Beard, Top::Tank, kBrown, kBrown, kDarkBrown,
         kDarkBrown, Extra::Belt, kGold},  // 37 Gladiator
        {kSand, Hair::Bald, kHairBrown, Hat::Ninja, kCream, Face::Stubble, Top::Robe, kCream, kSand, kCream, kBlack,
         Extra::None, kOrange},  // 38 Mummy
        {Hex(0xe8e4f0), Hair::Slick, kHairBlack, Hat::None, kBlack, Face::Fangs, Top::Suit, kWhite, kBlack, kBlack,
         kBlack, Extra::Cape, kCrimson},  // 39 Vampire
        {kBrown, Hair::Afro, kHairBrown, Hat::CatEars, kBrown, Face::Fangs, Top::Plaid, kRed, kBlack, kNavy, kWhite,
         Extra::None, kPink},  // 40 Werewolf
        {kWhite, Hair::Bald, kHairBlack, Hat::None, kBlack, Face::Fangs, Top::Tee, kBlack, kWhite, kBlack, kDarkBrown,
         Extra::None, kRed},  // 41 Skeleton
        {kSilver, Hair::Bald, kGrey, Hat::Antennae, kGrey, Face::Visor, Top::Armor, kSteel, kLightGrey, kSteel,
         kDarkGrey, Extra::None, kCyan},  // 42 Robot
        {Hex(0x8fe07a), Hair::Bald, kGreen, Hat::Antennae, Hex(0x8fe07a), Face::Plain, Top::Armor, kPurple, kSilver,
         kPurple, kDarkGrey, Extra::None, kPink},  // 43 Alien
        {kSkin, Hair::Slick, kHairBrown, Hat::None, kBlack, Face::Plain, Top::Tee, kBlue, kBlue, kBlue, kRed,
         Extra::Cape, kRed},  // 44 Superhero
        {kSkinTan, Hair::Long, kHairBlack, Hat::Headband, kRed, Face::Warpaint, Top::Tank, kOlive, kOlive,
         Hex(0x5a6430), kBlack, Extra::Bandolier, kBlack},  // 45 Commando
        {kSkin, Hair::Slick, kHairBlack, Hat::None, kBlack, Face::Sunglasses, Top::Suit, kWhite, kCharcoal, kCharcoal,
         kBlack, Extra::None, kBlack},  // 46 Special Agent
        {kSkinTan, Hair::Short, kHairBlack, Hat::Police, kOlive, Face::Plain, Top::Tee, kOlive, kOlive, Hex(0x5a6430),
         kBlack, Extra::Medal, kGold},  // 47 General
        {kSkinLight, Hair::Long, kHairGrey, Hat::None, kNavy, Face::Beard, Top::Robe, kBrown, kSand, kBrown, kBrown,
         Extra::None, kYellow},  // 48 Hermit
        {kSkinTan, Hair::Slick, kHairBlack, Hat::None, kBlack, Face::Sunglasses, Top::Suit, kBlack, kGold, kGold, kGold,
         Extra::Chain, kBlack},  // 49 Champion
        {kSkin, Hair::Short, kHairBrown, Hat::Cowboy, kBlack, Face::Moustache, Top::Vest, kWhite, kBlack, kCharcoal,
         kBlack, Extra::Star, kGold},  // 50 Sharpshooter
        {kSkin, Hair::Slick, kHairBlack, Hat::Bowler, kBlack, Face::Moustache, Top::Suit, kWhite, kCharcoal, kCharcoal,
         kWhite, Extra::Chain, kGold},  // 51 Tycoon
        {kSkinTan, Hair::Short, kHairGrey, Hat::ArmyHelmet, kOlive, Face::Beard, Top::Tee, kOlive, kOlive,
         Hex(0x5a6430), kBlack, Extra::Bandolier, kSand},  // 52 Veteran
        {kSkinTan, Hair::Long, kHairBlack, Hat::Headband, kRed, Face::Scar, Top::Armor, kCharcoal, kRed, Hex(0x5a6430),
         kBlack, Extra::Bandolier, kBlack},  // 53 Boss Slayer
        {kSkin, Hair::Slick, kWhite, Hat::Horns, kGold, Face::Scar, Top::Armor, kCharcoal, Hex(0x3c3450), kCharcoal,
         kBlack, Extra::Cape, kRed},  // 54 Legend
    };
    // The table is a function-local static: it is initialised once, even if several threads make
    // the first call, and does not depend on the initialisation order of other files' globals. As
    // it is const and never resized, references to its rows stay valid until static objects are
    // destroyed at exit. Outfit 1 is at index 0 and outfit 54 at index 53; operator[] does not
    // check the range, so a caller must rule out numbers such as 0 or 55 before subtracting one.
    return table;
}

}  // namespace atlasgen
