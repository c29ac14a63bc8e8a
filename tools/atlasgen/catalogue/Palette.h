/*
 * Gives names to the colours that the sprite families share, grouped into general colours, skin
 * tones and hair. All are compile-time constants, so several source files can include them without
 * clashing definitions. A changed value recolours every drawing that uses the name.
 */
#pragma once

#include "raster/Color.h"

namespace atlasgen::pal {

// The game's bright, limited palette. Every family picks from these.
constexpr Color kRed = Hex(0xe8423f);
constexpr Color kCrimson = Hex(0xb8243a);
constexpr Color kOrange = Hex(0xf7892b);
constexpr Color kYellow = Hex(0xffd23f);
constexpr Color kLime = Hex(0x9be04a);
constexpr Color kGreen = Hex(0x3fbf5a);
constexpr Color kOlive = Hex(0x6f7d3a);
constexpr Color kTeal = Hex(0x2bb3a3);
constexpr Color kCyan = Hex(0x4fd0f0);
constexpr Color kBlue = Hex(0x3a7bf0);
constexpr Color kNavy = Hex(0x2d3f86);
constexpr Color kPurple = Hex(0x8e4fd8);
constexpr Color kViolet = Hex(0x6a3fb0);
constexpr Color kPink = Hex(0xf06aa8);
constexpr Color kBrown = Hex(0x9a5b32);
constexpr Color kDarkBrown = Hex(0x633a22);
constexpr Color kTan = Hex(0xd9a066);
constexpr Color kSand = Hex(0xe6c88a);
constexpr Color kCream = Hex(0xf5e6c4);
// Slightly warm and below full brightness: 247, 247, 242.
constexpr Color kWhite = Hex(0xf7f7f2);
constexpr Color kLightGrey = Hex(0xc9ccd6);
constexpr Color kGrey = Hex(0x8a8fa0);
constexpr Color kDarkGrey = Hex(0x4a4e5e);
constexpr Color kCharcoal = Hex(0x30333f);
// A dark blue-grey, not pure black: the channels are 36, 36 and 44.
constexpr Color kBlack = Hex(0x24242c);
// A little deeper than kYellow, with less green and blue, so the two can be told apart side by
// side.
constexpr Color kGold = Hex(0xffc531);
constexpr Color kSilver = Hex(0xd4dbe6);
constexpr Color kBronze = Hex(0xd08a4a);
constexpr Color kBrass = Hex(0xe9b84a);
constexpr Color kCopper = Hex(0xd9733b);
constexpr Color kGunmetal = Hex(0x4b5060);
constexpr Color kSteel = Hex(0x8c96a8);
constexpr Color kWood = Hex(0xa8683a);

// Skin tones.
constexpr Color kSkinLight = Hex(0xffdcb8);
constexpr Color kSkin = Hex(0xf6c08f);
constexpr Color kSkinTan = Hex(0xd99a66);
constexpr Color kSkinBrown = Hex(0xa86a42);
constexpr Color kSkinDark = Hex(0x7a4a2e);

// Hair.
constexpr Color kHairBlack = Hex(0x2a2530);
constexpr Color kHairBrown = Hex(0x6b3f24);
constexpr Color kHairBlond = Hex(0xf0c850);
constexpr Color kHairRed = Hex(0xd0562a);
constexpr Color kHairGrey = Hex(0xb8b8c0);

}  // namespace atlasgen::pal
