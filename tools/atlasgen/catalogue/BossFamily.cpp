/*
 * Makes one sprite per boss table row, naming row i boss_(i + 1) and copying the row into its draw
 * function for later use.
 */
#include <string>

#include "catalogue/Bosses.h"
#include "catalogue/Catalogue.h"

namespace atlasgen {

SpriteList BossSprites() {
    SpriteList out;
    const auto& table = BossTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const BossModel model = table[i];
        out.push_back({"boss_" + std::to_string(i + 1), kBossWidth, kBossHeight,
                       [model](Canvas& c) { DrawBoss(model).Render(c); }});
    }
    return out;
}

}  // namespace atlasgen
