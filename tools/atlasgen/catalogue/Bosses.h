#pragma once

#include <vector>

#include "catalogue/Gunman.h"

namespace atlasgen {

enum class BossHead { Human, Monster, Robot, Skull };
enum class BossBody { Armor, Bare, Suit, Robe, Metal, Fur };
enum class BossHorns { None, Small, Big, Curled };
enum class BossExtra { None, Cape, Spikes, Medals, Belt, Chain };

struct BossModel {
    BossHead head;
    BossBody body;
    Color skin;
    Color armor;
    Color accent;
    Hat hat;
    Color hatColor;
    Face face;
    Hair hair;
    Color hairColor;
    BossHorns horns;
    BossExtra extra;
    int eyes;  // monster heads: 1, 2 or 3
};

// Row n − 1 is boss n.
const std::vector<BossModel>& BossTable();

constexpr int kBossWidth = 132;
constexpr int kBossHeight = 156;

// A boss facing left (−x), a head and a half taller than the gunman.
Drawing DrawBoss(const BossModel& model);

}  // namespace atlasgen
