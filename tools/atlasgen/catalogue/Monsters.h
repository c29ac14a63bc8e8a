#pragma once

#include "raster/Drawing.h"

namespace atlasgen {

// The four colour kinds of ordinary enemies, in the game's order.
enum class MonsterColor { Blue, Green, Purple, Yellow };

struct MonsterTones {
    Color skin;
    Color belly;
    Color spots;
    Color horn;
};

MonsterTones TonesOf(MonsterColor color);

constexpr int kMonsterWidth = 84;
constexpr int kMonsterHeight = 104;

// Breed 1 … 9 of the given colour, facing left (−x) toward the gunman below.
Drawing DrawMonster(int breed, MonsterColor color);

// Eye and mouth pieces shared with the bosses (facing right before mirroring).
void MonsterEye(Drawing& d, Vec2 c, float r, bool angry, float lookX = 0.35f);
void MonsterMouth(Drawing& d, const Shape& mouth, Vec2 from, Vec2 to, int teeth, bool upper);

}  // namespace atlasgen
