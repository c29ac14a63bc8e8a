/*
 * Holds the whole wardrobe of the gunman as data: one row per character, giving the parts to wear
 * and the colour of each. The rows contain no drawing code; OutfitSprites walks them in order and
 * hands each one to DrawGunman. Because the sprite name is built from the row's position, the
 * order of the rows is part of the result. Colours come from the shared palette, with a direct Hex
 * value where a character needs a shade the palette does not have, such as the zombie's skin.
 */
#include "catalogue/Gunman.h"
#include "catalogue/Palette.h"

namespace atlasgen {

using namespace pal;

// Each row fills an Outfit by position, thirteen values in the order given below. Neighbouring
// colours have the same type, so swapping shirt and second, or pants and shoes, still compiles and
// only shows in the picture. Row 13 reads: light skin, short brown hair, no hat, a mask, a coat
// with cyan shirt and white second colour, navy pants, white shoes, no extra, and a pale green
// accent. A colour is needed even where its part is absent: rows with Hat::None still pass kBlack,
// and bald rows still pass a hair colour, or the later values would shift.
const std::vector<Outfit>& OutfitTable() {
    // skin, hair, hair colour, hat, hat colour, face, top, shirt, second, pants, shoes, extra, accent
    static const std::vector<Outfit> table{
        {kSkin, Hair::Short, kHairBrown, Hat::None, kBlack, Face::Plain, Top::Tee, kBlue, kBlue, kNavy, kDarkBrown,
         Extra::Belt, kGold},  // 1 rookie
        {kSkinTan, Hair::Short, kHairBlack, Hat::Cap, kRed, Face::Plain, Top::Hoodie, kRed, kRed, kCharcoal, kWhite,
         Extra::None, kWhite},  // 2 street
        {kSkin, Hair::Short, kHairBrown, Hat::Cowboy, kBrown, Face::Stubble, Top::Vest, kCream, kBrown, kNavy,
         kDarkBrown, Extra::Belt, kGold},  // 3 cowboy
        {kSkinTan, Hair::Short, kHairBlack, Hat::ArmyHelmet, kOlive, Face::Plain, Top::Tee, kOlive, kOlive,
         Hex(0x5a6430), kBlack, Extra::Bandolier, kSand},  // 4 soldier
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Police, kNavy, Face::Sunglasses, Top::Tee, kBlue, kBlue, kNavy,
         kBlack, Extra::Belt, kGold},  // 5 cop
        {kSkin, Hair::Short, kHairBlack, Hat::Ninja, kCharcoal, Face::Plain, Top::Robe, kCharcoal, kCharcoal, kCharcoal,
         kBlack, Extra::None, kRed},  // 6 ninja
        {kSkinTan, Hair::Long, kHairBlack, Hat::Tricorn, kBlack, Face::EyePatch, Top::Stripes, kWhite, kRed, kNavy,
         kDarkBrown, Extra::Belt, kGold},  // 7 pirate
        {kSkinLight, Hair::Short, kHairBrown, Hat::Chef, kWhite, Face::Moustache, Top::Jacket, kWhite, kWhite,
         kCharcoal, kBlack, Extra::Scarf, kRed},  // 8 chef
        {kSkin, Hair::Slick, kHairBlack, Hat::None, kBlack, Face::Sunglasses, Top::Suit, kWhite, kCharcoal, kCharcoal,
         kBlack, Extra::None, kBlack},  // 9 agent
        {kSkinLight, Hair::Mohawk, kPink, Hat::None, kBlack, Face::Plain, Top::Jacket, kRed, kBlack, kCharcoal, kBlack,
         Extra::Chain, kSilver},  // 10 punk
        {kSkinTan, Hair::Long, kHairBrown, Hat::Bandana, kRed, Face::Beard, Top::Vest, kGrey, kBlack, kNavy, kBlack,
         Extra::None, kWhite},  // 11 biker
        {kSkin, Hair::Short, kHairBlond, Hat::Cowboy, kSand, Face::Plain, Top::Overalls, kRed, kBlue, kBlue, kDarkBrown,
         Extra::None, kBrown},  // 12 farmer
        {kSkinLight, Hair::Short, kHairBrown, Hat::None, kBlack, Face::Mask, Top::Coat, kCyan, kWhite, kNavy, kWhite,
         Extra::None, Hex(0x8fd8c8)},  // 13 doctor
        {kSkinLight, Hair::Short, kWhite, Hat::Santa, kRed, Face::Beard, Top::Jacket, kRed, kRed, kRed, kBlack,
         Extra::Belt, kWhite},  // 14 santa
        {kSkinLight, Hair::Long, kHairRed, Hat::Viking, kSteel, Face::Beard, Top::Vest, kBrown, Hex(0x8a8f6a),
         kDarkBrown, kDarkBrown, Extra::Belt, kGold},  // 15 viking
        {kSkin, Hair::Short, kHairBrown, Hat::Crown, kGold, Face::Beard, Top::Robe, kPurple, kWhite, kPurple,
         kDarkBrown, Extra::Cape, kRed},  // 16 king
        {kSkinLight, Hair::Long, kHairGrey, Hat::Wizard, kNavy, Face::Beard, Top::Robe, kNavy, kBlue, kNavy, kBrown,
         Extra::None, kYellow},  // 17 wizard
        {kSkin, Hair::Short, kHairBrown, Hat::SpaceHelmet, kWhite, Face::Plain, Top::Armor, kWhite, kLightGrey, kWhite,
         kGrey, Extra::Backpack, kOrange},  // 18 astronaut
        {kSkinTan, Hair::Short, kHairBlack, Hat::HardHat, kYellow, Face::Stubble, Top::Overalls, kGrey, kOrange,
         kOrange, kDarkBrown, Extra::None, kYellow},  // 19 miner
        {kSkinTan, Hair::Short, kHairBlack, Hat::Sombrero, kSand, Face::Moustache, Top::Jacket, kWhite, kBlack, kBlack,
         kBlack, Extra::Belt, kRed},  // 20 mariachi
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Fez, kRed, Face::Plain, Top::Suit, kWhite, kPurple, kPurple, kBlack,
         Extra::None, kGold},  // 21 magician
        {kSkinDark, Hair::Short, kHairBlack, Hat::CapBack, kYellow, Face::Sunglasses, Top::Tee, kPurple, kPurple, kBlue,
         kWhite, Extra::Chain, kBlack},  // 22 rapper
        {kSkinLight, Hair::Afro, kOrange, Hat::None, kBlack, Face::ClownNose, Top::Overalls, kYellow, kRed, kBlue, kRed,
         Extra::None, kWhite},  // 23 clown
        {kSkin, Hair::Short, kHairBlond, Hat::Sailor, kWhite, Face::Plain, Top::Stripes, kWhite, kBlue, kNavy, kBlack,
         Extra::Scarf, kRed},  // 24 sailor
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Mortarboard, kBlack, Face::Glasses, Top::Robe, kBlack, kWhite,
         kBlack, kBlack, Extra::None, kGold},  // 25 graduate
        {kSkinTan, Hair::Spiky, kCyan, Hat::Headphones, kWhite, Face::Plain, Top::Tee, kBlack, kBlack, kCharcoal, kCyan,
         Extra::None, kPink},  // 26 dj
        {kSkinLight, Hair::Short, kHairBlack, Hat::CatEars, kCharcoal, Face::Plain, Top::Hoodie, kPink, kPink,
         kCharcoal, kWhite, Extra::None, kPink},  // 27 cat
        {kSkinLight, Hair::Short, kHairBlond, Hat::BunnyEars, kWhite, Face::Plain, Top::Tee, kCyan, kCyan, kWhite,
         kPink, Extra::None, kPink},  // 28 bunny
        {kSkin, Hair::Short, kHairRed, Hat::Propeller, kBlue, Face::Plain, Top::Stripes, kYellow, kGreen, kBlue, kRed,
         Extra::None, kRed},  // 29 kid
        {kSkin, Hair::Bun, kHairBlack, Hat::Headband, kWhite, Face::Plain, Top::Robe, kNavy, kWhite, kNavy, kBrown,
         Extra::None, kRed},  // 30 samurai
        {kSkinLight, Hair::Curly, kHairGrey, Hat::None, kBlack, Face::Goggles, Top::Coat, kGreen, kWhite, kCharcoal,
         kBlack, Extra::None, kBrass},  // 31 scientist
        {kSkinLight, Hair::Short, kHairBrown, Hat::Beanie, kCharcoal, Face::Beard, Top::Plaid, kRed, kBlack, kNavy,
         kDarkBrown, Extra::None, kRed},  // 32 lumberjack
        {kSkinTan, Hair::Long, kHairBlond, Hat::Beanie, kGreen, Face::Plain, Top::Stripes, kWhite, kGreen, kBlue, kRed,
         Extra::None, kYellow},  // 33 skater
        {kSkinDark, Hair::Short, kHairBlack, Hat::Headband, kRed, Face::Plain, Top::Tank, kWhite, kWhite, kRed, kRed,
         Extra::Belt, kGold},  // 34 boxer
        {kSkinTan, Hair::Long, kHairBlack, Hat::Headband, kRed, Face::Warpaint, Top::Tank, kOlive, kOlive,
         Hex(0x5a6430), kBlack, Extra::Bandolier, kBlack},  // 35 commando
        {kSkin, Hair::Short, kHairBrown, Hat::Cowboy, kBlack, Face::Moustache, Top::Vest, kWhite, kBlack, kCharcoal,
         kBlack, Extra::Star, kGold},  // 36 sheriff
        {kSkin, Hair::Slick, kHairBlack, Hat::Fedora, kCharcoal, Face::Scar, Top::Suit, kWhite, kCharcoal, kCharcoal,
         kWhite, Extra::None, kRed},  // 37 mobster
        {kSkinBrown, Hair::Short, kHairBlack, Hat::Cap, kOrange, Face::Goggles, Top::Jacket, kGrey, kOrange, kCharcoal,
         kBlack, Extra::Tank, kGreen},  // 38 hunter
        {kSkin, Hair::Ponytail, kHairBrown, Hat::Cap, kGreen, Face::Plain, Top::Tee, kTeal, kTeal, kSand, kBrown,
         Extra::Backpack, kOrange},  // 39 hiker
        {kSilver, Hair::Bald, kGrey, Hat::Antennae, kGrey, Face::Visor, Top::Armor, kSteel, kLightGrey, kSteel,
         kDarkGrey, Extra::None, kCyan},  // 40 robot
        {Hex(0x9cc77a), Hair::Short, kHairBlack, Hat::None, kBlack, Face::Fangs, Top::Tee, Hex(0x8a7a6a), kBrown, kNavy,
         kDarkBrown, Extra::None, kRed},  // 41 zombie
        {Hex(0xe8e4f0), Hair::Slick, kHairBlack, Hat::None, kBlack, Face::Fangs, Top::Suit, kWhite, kBlack, kBlack,
         kBlack, Extra::Cape, kCrimson},  // 42 vampire
        {kSkin, Hair::Bald, kHairBrown, Hat::None, kBlack, Face::Stubble, Top::Stripes, kWhite, kBlack, kBlack, kBlack,
         Extra::None, kOrange},  // 43 prisoner
        {kSkin, Hair::Short, kHairBrown, Hat::KnightHelm, kSilver, Face::Plain, Top::Armor, kGrey, kSilver, kSteel,
         kDarkGrey, Extra::Cape, kBlue},  // 44 knight
        {kSkin, Hair::Short, kHairBrown, Hat::MotoHelmet, kRed, Face::Plain, Top::Jacket, kWhite, kRed, kCharcoal,
         kBlack, Extra::None, kWhite},  // 45 racer
        {kSkinTan, Hair::Curly, kHairBrown, Hat::Party, kPink, Face::Plain, Top::Tee, kYellow, kYellow, kPurple, kWhite,
         Extra::None, kCyan},  // 46 party
        {kSkin, Hair::Short, kHairBrown, Hat::Bowler, kBrown, Face::Monocle, Top::Coat, kWhite, kSand, kBrown,
         kDarkBrown, Extra::None, kDarkBrown},  // 47 detective
        {kSkinTan, Hair::Long, kHairBlond, Hat::None, kBlack, Face::Sunglasses, Top::Tank, kOrange, kOrange, kCyan,
         kYellow, Extra::Chain, kWhite},  // 48 surfer
        {Hex(0x8fe07a), Hair::Bald, kGreen, Hat::Antennae, Hex(0x8fe07a), Face::Plain, Top::Armor, kPurple, kSilver,
         kPurple, kDarkGrey, Extra::None, kPink},  // 49 alien
        {kSkinBrown, Hair::Short, kHairBlack, Hat::FireHelmet, kRed, Face::Plain, Top::Coat, kGrey, kYellow, kYellow,
         kBlack, Extra::Tank, kGold},  // 50 firefighter
        {kSkinDark, Hair::Short, kHairBlack, Hat::None, kBlack, Face::Plain, Top::Jersey, kRed, kWhite, kWhite, kBlack,
         Extra::None, kWhite},  // 51 footballer
        {kSkinLight, Hair::Short, kHairBlack, Hat::Hood, kCharcoal, Face::Glasses, Top::Hoodie, kCharcoal, kCharcoal,
         kNavy, kGreen, Extra::None, kLime},  // 52 hacker
        {kSkinTan, Hair::Slick, kHairBlack, Hat::None, kBlack, Face::Sunglasses, Top::Suit, kBlack, kGold, kGold, kGold,
         Extra::Chain, kBlack},  // 53 golden
        {kSkin, Hair::Slick, kWhite, Hat::Horns, kGold, Face::Scar, Top::Armor, kCharcoal, Hex(0x3c3450), kCharcoal,
         kBlack, Extra::Cape, kRed},  // 54 legend
    };
    // The table is built on the first call and lives until the program ends, so the reference
    // stays valid for callers and later calls cost nothing. Add new rows at the end: the first row
    // becomes juese_1 and the last juese_54, so a row put in before the doctor would turn him from
    // juese_13 into juese_14 and rename everyone after him. The numbers in the row remarks are
    // kept by hand and must then be changed too.
    return table;
}

}  // namespace atlasgen
