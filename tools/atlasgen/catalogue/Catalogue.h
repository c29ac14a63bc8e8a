#pragma once

#include "atlas/SpriteDef.h"

namespace atlasgen {

// Every sprite the game uses, family by family.
SpriteList BuildCatalogue();

// The families, each in its own file.
SpriteList GunSprites();        // gun_1 … gun_54
SpriteList BulletSprites();     // zidan_1 … zidan_54
SpriteList OutfitSprites();     // juese_1 … juese_54
SpriteList MonsterSprites();    // languai_, lvguai_, ziguai_, huangguai_ 1 … 9
SpriteList BossSprites();       // boss_1 … boss_30
SpriteList GoreSprites();       // blood particles and flashes
SpriteList EffectSprites();     // muzzle fire, smoke, dust, debris, shells, lightning
SpriteList StairsSprites();     // steps, landing, ornaments, door
SpriteList PickupSprites();     // coins, treasure boxes, helmets
SpriteList RankSprites();       // junxian_1 … junxian_N, trophy_1 … trophy_3
SpriteList InterfaceSprites();  // buttons, panels, bars, frames, badges
SpriteList EmblemSprites();     // logos, sound buttons, hourglass, wheel

constexpr int kGunCount = 54;
constexpr int kOutfitCount = 54;
constexpr int kBossCount = 30;
constexpr int kMonsterVariants = 9;
constexpr int kRankCount = 24;

}  // namespace atlasgen
