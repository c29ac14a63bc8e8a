/*
 * Holds the looks of the thirty bosses as plain data, one row each, with no drawing of its own.
 * DrawBoss takes one such row and turns its enum values into shapes and its colours into paint, so
 * a boss is restyled here without touching the drawing code. A new enum value, by contrast, also
 * needs a case there. The rows are kept in boss order and are read-only to callers. Most colours
 * are palette names, brought in by the using directive; a few monster and ice tones are given
 * directly through Hex.
 */
#include "catalogue/Bosses.h"
#include "catalogue/Palette.h"

namespace atlasgen {

using namespace pal;

// Rows are filled by position, so every value must keep its column. Skin, armour and accent are
// neighbouring colours: swapping two still compiles and merely paints the boss wrongly. Some
// columns are placeholders for certain heads: DrawBoss reads face and hair only for Human, and the
// eye count matters only to Monster and Robot. Row 21 shows the columns working together: Monster
// with 3 eyes picks the three-eyed layout, and Spikes appear because the body is Armor; with Suit
// they would not be drawn. Horns take the accent colour on a Robot and cream otherwise.
const std::vector<BossModel>& BossTable() {
    // Each boss drawn as his name says (BossData.txt gives the names).
    // head, body, skin, armour, accent, hat, hat colour, face, hair, hair colour, horns, extra, eyes
    static const std::vector<BossModel> table{
        {BossHead::Human, BossBody::Bare, kSkinTan, kCharcoal, kGold, Hat::None, kBlack, Face::Stubble, Hair::Bald,
         kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 1 Rusty Pete
        {BossHead::Human, BossBody::Suit, kSkin, kCharcoal, kWhite, Hat::None, kCharcoal, Face::Stubble, Hair::Short,
         kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 2 Knuckles Malone
        {BossHead::Human, BossBody::Suit, kSkinLight, kCharcoal, kGold, Hat::Fedora, kCharcoal, Face::Plain,
         Hair::Short, kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 3 Big Sal
        {BossHead::Human, BossBody::Suit, kSkinTan, kBrown, kRed, Hat::None, kBlack, Face::Scar, Hair::Long, kHairBrown,
         BossHorns::None, BossExtra::Belt, 2},  // 4 Mad Dog Morgan
        {BossHead::Human, BossBody::Armor, kSkin, kCharcoal, kRed, Hat::None, kCharcoal, Face::Plain, Hair::Long,
         kHairRed, BossHorns::None, BossExtra::Cape, 2},  // 5 Iron Irma
        {BossHead::Human, BossBody::Suit, kSkin, kNavy, kWhite, Hat::None, kCharcoal, Face::Plain, Hair::Slick,
         kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 6 Slick Vinnie
        {BossHead::Human, BossBody::Robe, kSkinTan, kWhite, kRed, Hat::None, kBlack, Face::Stubble, Hair::Bald,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 7 The Butcher
        {BossHead::Robot, BossBody::Metal, kSteel, kGunmetal, kCyan, Hat::None, kBlack, Face::Visor, Hair::Bald, kBlack,
         BossHorns::None, BossExtra::None, 1},  // 8 Ratchet Ray
        {BossHead::Human, BossBody::Suit, kSkinTan, kWhite, kGold, Hat::Chef, kWhite, Face::Stubble, Hair::Bald,
         kHairBlack, BossHorns::None, BossExtra::None, 2},  // 9 Cold Cut Carl
        {BossHead::Human, BossBody::Robe, kSkinTan, kGreen, kLime, Hat::None, kSilver, Face::Plain, Hair::Long,
         kHairBlack, BossHorns::None, BossExtra::Cape, 2},  // 10 Madame Viper
        {BossHead::Human, BossBody::Suit, kSkinTan, kBrown, kRed, Hat::Cowboy, kBrown, Face::Stubble, Hair::Long,
         kHairBrown, BossHorns::None, BossExtra::Belt, 2},  // 11 Johnny Two Guns
        {BossHead::Human, BossBody::Robe, kSkinLight, kWhite, kGreen, Hat::None, kBlack, Face::Goggles, Hair::Afro,
         kHairGrey, BossHorns::None, BossExtra::None, 2},  // 12 The Dentist
        {BossHead::Human, BossBody::Bare, kSkinLight, kNavy, kWhite, Hat::None, kBlack, Face::Plain, Hair::Bun,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 13 Tiny Tom
        {BossHead::Human, BossBody::Suit, kSkinTan, kBlack, kGold, Hat::Tricorn, kBlack, Face::EyePatch, Hair::Long,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 14 Black Jack Quinn
        {BossHead::Human, BossBody::Suit, kSkin, kGrey, kWhite, Hat::Fedora, kGrey, Face::Scar, Hair::Slick, kHairBlack,
         BossHorns::None, BossExtra::Chain, 2},  // 15 Smokey Joe
        {BossHead::Human, BossBody::Suit, kSkin, kCharcoal, kWhite, Hat::Fedora, kCharcoal, Face::Scar, Hair::Slick,
         kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 16 Lefty Lucca
        {BossHead::Human, BossBody::Robe, kSkin, kPurple, kPink, Hat::None, kSilver, Face::Plain, Hair::Long,
         kHairBlond, BossHorns::None, BossExtra::Cape, 2},  // 17 Velvet Vera
        {BossHead::Skull, BossBody::Robe, kCream, kCharcoal, kLime, Hat::Hood, kCharcoal, Face::Plain, Hair::Bald,
         kBlack, BossHorns::None, BossExtra::None, 2},  // 18 Doc Hollow
        {BossHead::Human, BossBody::Suit, kSkinTan, kOrange, kGold, Hat::HardHat, kYellow, Face::Stubble, Hair::Bald,
         kHairBlack, BossHorns::None, BossExtra::Chain, 2},  // 19 Bulldozer Bruno
        {BossHead::Human, BossBody::Robe, kSkin, kCharcoal, kRed, Hat::Ninja, kBlack, Face::Plain, Hair::Short,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 20 Silent Sam
        {BossHead::Monster, BossBody::Armor, Hex(0xa8e03a), kDarkGrey, kLime, Hat::None, kBlack, Face::Plain,
         Hair::Bald, kBlack, BossHorns::None, BossExtra::Spikes, 3},  // 21 Cobra Kane
        {BossHead::Monster, BossBody::Bare, Hex(0x3d8bff), kBrown, kCream, Hat::None, kBlack, Face::Plain, Hair::Bald,
         kBlack, BossHorns::Small, BossExtra::Belt, 1},  // 22 Hammerhead Hal
        {BossHead::Human, BossBody::Robe, Hex(0xeaf2ff), kCyan, kWhite, Hat::Crown, kSilver, Face::Plain, Hair::Long,
         kWhite, BossHorns::None, BossExtra::Cape, 2},  // 23 Frostbite Fiona
        {BossHead::Human, BossBody::Suit, kSkinTan, kCharcoal, kGold, Hat::None, kBlack, Face::EyePatch, Hair::Long,
         kHairBlack, BossHorns::None, BossExtra::Belt, 2},  // 24 One Eyed Jack
        {BossHead::Human, BossBody::Robe, kSkin, kRed, kGold, Hat::Crown, kGold, Face::Plain, Hair::Long, kHairBrown,
         BossHorns::None, BossExtra::Cape, 2},  // 25 Duchess Dynamite
        {BossHead::Skull, BossBody::Robe, kWhite, kWhite, kCyan, Hat::Hood, kCharcoal, Face::Plain, Hair::Bald, kBlack,
         BossHorns::None, BossExtra::None, 2},  // 26 The Tarnwick Ghost
        {BossHead::Skull, BossBody::Suit, kCream, kBlack, kRed, Hat::TopHat, kBlack, Face::Plain, Hair::Bald, kBlack,
         BossHorns::None, BossExtra::None, 2},  // 27 Gravedigger Gus
        {BossHead::Human, BossBody::Armor, kSkin, kRed, kGold, Hat::None, kOlive, Face::Goggles, Hair::Long, kHairRed,
         BossHorns::None, BossExtra::Medals, 2},  // 28 Red Baron Rita
        {BossHead::Monster, BossBody::Fur, Hex(0x4fd0f0), Hex(0x2d6fa0), kYellow, Hat::None, kBlack, Face::Plain,
         Hair::Bald, kBlack, BossHorns::Curled, BossExtra::Chain, 2},  // 29 Thunder Thompson
        {BossHead::Human, BossBody::Suit, kSkin, kBlack, kGold, Hat::Crown, kGold, Face::Scar, Hair::Slick, kHairBlack,
         BossHorns::None, BossExtra::Cape, 2},  // 30 The Kingpin
    };
    // The table is a function-local static: it is built on the first call, which the language
    // makes safe between threads, and later calls return the same object. The reference stays
    // valid until static objects are destroyed at exit, so callers need no copy. Indexes start at
    // 0 while the row comments count from 1: boss 1 is table[0], boss 21 is table[20] and boss 30
    // is table[29]. Inserting or removing a row in the middle shifts every boss after it, so the
    // order has to stay in step with the numbering.
    return table;
}

}  // namespace atlasgen
