/*
 * Describes each boss as one row of head type, clothes, colours and extras. BossSprites walks the
 * rows in order and names them by position, and DrawBoss turns a row into shapes. Position is
 * therefore identity: inserting or swapping rows changes which figure appears under an existing
 * name, while appending leaves the others alone. The head type decides which columns matter. Face,
 * hair and hair colour are read only for human heads, and the eye count only for monster and robot
 * heads; the remaining rows still fill those columns because the values are positional.
 */
#include "catalogue/Bosses.h"
#include "catalogue/Palette.h"

namespace atlasgen {

using namespace pal;

// Values are matched to BossModel's fields by order alone. Skin, armour and accent are neighbours
// of the same type, so swapping two of them compiles and merely looks wrong. Row 3 reads as
// follows: kSteel is the skin and colours the head shell and chest plate, kGunmetal is the armour
// and colours the torso and antenna, kCyan is the accent and lights the eye and chest lamp, and
// the final 1 gives a single eye in the visor. The table is built on the first call, and the
// language makes that safe when several threads arrive together.
const std::vector<BossModel>& BossTable() {
    // head, body, skin, armour, accent, hat, hat colour, face, hair, hair colour, horns, extra, eyes
    static const std::vector<BossModel> table{
        {BossHead::Human, BossBody::Bare, kSkinTan, kCharcoal, kGold, Hat::None, kBlack, Face::Stubble, Hair::Bald,
         kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 1 bruiser
        {BossHead::Monster, BossBody::Bare, Hex(0xe0483c), kBrown, kCream, Hat::None, kBlack, Face::Plain, Hair::Bald,
         kBlack, BossHorns::Small, BossExtra::Belt, 2},  // 2 red ogre
        {BossHead::Robot, BossBody::Metal, kSteel, kGunmetal, kCyan, Hat::None, kBlack, Face::Visor, Hair::Bald, kBlack,
         BossHorns::None, BossExtra::None, 1},  // 3 iron golem
        {BossHead::Human, BossBody::Armor, kSkin, kOlive, kGold, Hat::ArmyHelmet, kOlive, Face::Moustache, Hair::Short,
         kHairGrey, BossHorns::None, BossExtra::Medals, 2},  // 4 general
        {BossHead::Monster, BossBody::Bare, Hex(0x4fb04a), kDarkBrown, kGold, Hat::Crown, kGold, Face::Plain,
         Hair::Bald, kBlack, BossHorns::None, BossExtra::Cape, 2},  // 5 swamp king
        {BossHead::Skull, BossBody::Suit, kCream, kBlack, kRed, Hat::TopHat, kBlack, Face::Plain, Hair::Bald, kBlack,
         BossHorns::None, BossExtra::None, 2},  // 6 bone baron
        {BossHead::Monster, BossBody::Fur, Hex(0xe8f0ff), Hex(0xb8d0f0), kCyan, Hat::None, kBlack, Face::Plain,
         Hair::Bald, kBlack, BossHorns::Curled, BossExtra::None, 2},  // 7 frost yeti
        {BossHead::Human, BossBody::Suit, kSkinTan, kRed, kGold, Hat::Tricorn, kBlack, Face::EyePatch, Hair::Long,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 8 captain
        {BossHead::Monster, BossBody::Armor, Hex(0xff7a2a), kCharcoal, kYellow, Hat::None, kBlack, Face::Plain,
         Hair::Bald, kBlack, BossHorns::Big, BossExtra::Spikes, 2},  // 9 lava demon
        {BossHead::Robot, BossBody::Metal, kGold, kBrass, kRed, Hat::None, kBlack, Face::Visor, Hair::Bald, kBlack,
         BossHorns::None, BossExtra::None, 2},  // 10 golden mech
        {BossHead::Human, BossBody::Bare, kSkinLight, kNavy, kWhite, Hat::None, kBlack, Face::Plain, Hair::Bun,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 11 sumo
        {BossHead::Monster, BossBody::Robe, Hex(0x9b55e0), kPurple, kGold, Hat::Crown, kGold, Face::Plain, Hair::Bald,
         kBlack, BossHorns::Small, BossExtra::Cape, 3},  // 12 purple tyrant
        {BossHead::Human, BossBody::Armor, kSkin, kCharcoal, kRed, Hat::KnightHelm, kCharcoal, Face::Plain, Hair::Short,
         kHairBlack, BossHorns::None, BossExtra::Cape, 2},  // 13 dark knight
        {BossHead::Monster, BossBody::Armor, Hex(0xa8e03a), kDarkGrey, kLime, Hat::None, kBlack, Face::Plain,
         Hair::Bald, kBlack, BossHorns::None, BossExtra::Spikes, 3},  // 14 toxic brute
        {BossHead::Robot, BossBody::Metal, kCharcoal, kDarkGrey, kRed, Hat::None, kBlack, Face::Visor, Hair::Bald,
         kBlack, BossHorns::Small, BossExtra::Spikes, 1},  // 15 war machine
        {BossHead::Human, BossBody::Armor, kSkinTan, kCrimson, kGold, Hat::Horns, kGold, Face::Moustache, Hair::Bun,
         kHairBlack, BossHorns::None, BossExtra::None, 2},  // 16 samurai lord
        {BossHead::Human, BossBody::Robe, Hex(0xeaf2ff), kCyan, kWhite, Hat::Crown, kSilver, Face::Plain, Hair::Long,
         kWhite, BossHorns::None, BossExtra::Cape, 2},  // 17 frost queen
        {BossHead::Monster, BossBody::Bare, Hex(0x3d8bff), kBrown, kCream, Hat::None, kBlack, Face::Plain, Hair::Bald,
         kBlack, BossHorns::Small, BossExtra::Belt, 1},  // 18 cyclops chief
        {BossHead::Human, BossBody::Suit, kSkin, kCharcoal, kWhite, Hat::Fedora, kCharcoal, Face::Scar, Hair::Slick,
         kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 19 mob king
        {BossHead::Skull, BossBody::Robe, kCream, kCharcoal, kLime, Hat::Hood, kCharcoal, Face::Plain, Hair::Bald,
         kBlack, BossHorns::None, BossExtra::None, 2},  // 20 reaper
        {BossHead::Human, BossBody::Fur, kSkinLight, kBrown, kSteel, Hat::Viking, kSteel, Face::Beard, Hair::Long,
         kHairRed, BossHorns::None, BossExtra::Belt, 2},  // 21 jarl
        {BossHead::Monster, BossBody::Armor, kGold, kDarkBrown, kRed, Hat::None, kBlack, Face::Plain, Hair::Bald,
         kBlack, BossHorns::Big, BossExtra::Spikes, 2},  // 22 gold dragon
        {BossHead::Human, BossBody::Robe, kSkin, kCharcoal, kRed, Hat::Ninja, kBlack, Face::Plain, Hair::Short,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 23 shadow master
        {BossHead::Robot, BossBody::Metal, kOlive, Hex(0x4f5a2a), kYellow, Hat::None, kBlack, Face::Visor, Hair::Bald,
         kBlack, BossHorns::None, BossExtra::Medals, 2},  // 24 tank commander
        {BossHead::Monster, BossBody::Suit, kOrange, kBlack, kGreen, Hat::TopHat, kBlack, Face::Plain, Hair::Bald,
         kBlack, BossHorns::None, BossExtra::None, 2},  // 25 pumpkin count
        {BossHead::Human, BossBody::Suit, kSkinTan, kBrown, kRed, Hat::Cowboy, kBlack, Face::Mask, Hair::Long,
         kHairBrown, BossHorns::None, BossExtra::Belt, 2},  // 26 outlaw
        {BossHead::Monster, BossBody::Fur, Hex(0x4fd0f0), Hex(0x2d6fa0), kYellow, Hat::None, kBlack, Face::Plain,
         Hair::Bald, kBlack, BossHorns::Curled, BossExtra::Chain, 2},  // 27 storm giant
        {BossHead::Human, BossBody::Robe, kSkinLight, kWhite, kGreen, Hat::None, kBlack, Face::Goggles, Hair::Afro,
         kHairGrey, BossHorns::None, BossExtra::None, 2},  // 28 mad doctor
        {BossHead::Skull, BossBody::Armor, kCream, kGold, kRed, Hat::Crown, kGold, Face::Plain, Hair::Bald, kBlack,
         BossHorns::None, BossExtra::Cape, 2},  // 29 skeleton king
        {BossHead::Monster, BossBody::Armor, Hex(0x3a2f4a), kCrimson, kGold, Hat::Crown, kGold, Face::Plain, Hair::Bald,
         kBlack, BossHorns::Big, BossExtra::Cape, 3},  // 30 demon emperor
    };
    // The reference stays valid until the program ends, as the table is static and const. Some
    // columns depend on each other: the rows with Spikes have an Armor or Metal body, and a new
    // one must too, since ShoulderPad draws nothing for other bodies. A white accent with a Belt,
    // as in row 11, is meant for the clothes; the buckle turns gold.
    return table;
}

}  // namespace atlasgen
