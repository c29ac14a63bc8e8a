/*
 * Lists the ordinary enemy sprites, colour by colour: each prefix gets breeds 1 to
 * kMonsterVariants, and each entry pairs a name and size with a function that draws that breed.
 */
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Monsters.h"

namespace atlasgen {

SpriteList MonsterSprites() {
    struct Kind {
        const char* prefix;
        MonsterColor color;
    };
    const Kind kinds[] = {{"languai_", MonsterColor::Blue},
                          {"lvguai_", MonsterColor::Green},
                          {"ziguai_", MonsterColor::Purple},
                          {"huangguai_", MonsterColor::Yellow}};
    SpriteList out;
    for (const Kind& k : kinds) {
        for (int i = 1; i <= kMonsterVariants; ++i) {
            // Copied out so the stored function holds its own value, not a reference into the
            // local table.
            const MonsterColor color = k.color;
            out.push_back({k.prefix + std::to_string(i), kMonsterWidth, kMonsterHeight,
                           [i, color](Canvas& c) { DrawMonster(i, color).Render(c); }});
        }
    }
    return out;
}

}  // namespace atlasgen
