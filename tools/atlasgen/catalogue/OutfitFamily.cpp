/*
 * Turns each outfit row into one gunman sprite whose stored draw function owns a copy of the row.
 */
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Gunman.h"

namespace atlasgen {

SpriteList OutfitSprites() {
    SpriteList out;
    const auto& table = OutfitTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Outfit model = table[i];
        out.push_back({"juese_" + std::to_string(i + 1), kGunmanWidth, kGunmanHeight,
                       [model](Canvas& c) { DrawGunman(model).Render(c); }});
    }
    return out;
}

}  // namespace atlasgen
