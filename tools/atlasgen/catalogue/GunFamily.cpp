/*
 * Walks the gun table and gives each row a one-based name, its kind's picture size and a render
 * callback that holds its own copy of the model.
 */
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Guns.h"

namespace atlasgen {

SpriteList GunSprites() {
    SpriteList out;
    const auto& table = GunTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const GunModel model = table[i];
        const GunSize size = SizeOf(model.kind);
        out.push_back({"gun_" + std::to_string(i + 1), size.width, size.height,
                       [model](Canvas& c) { DrawGun(model).Render(c); }});
    }
    return out;
}

}  // namespace atlasgen
