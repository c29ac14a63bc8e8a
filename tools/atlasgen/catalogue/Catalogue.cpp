/*
 * Gathers the sprite lists of twelve families into one list, guns first and emblems last; a new
 * family reaches the result only through another Extend call here.
 */
#include "catalogue/Catalogue.h"

namespace atlasgen {

SpriteList BuildCatalogue() {
    SpriteList all;
    Extend(all, GunSprites());
    Extend(all, BulletSprites());
    Extend(all, OutfitSprites());
    Extend(all, MonsterSprites());
    Extend(all, BossSprites());
    Extend(all, GoreSprites());
    Extend(all, EffectSprites());
    Extend(all, StairsSprites());
    Extend(all, PickupSprites());
    Extend(all, RankSprites());
    Extend(all, InterfaceSprites());
    Extend(all, EmblemSprites());
    return all;
}

}  // namespace atlasgen
