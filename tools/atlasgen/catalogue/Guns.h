#pragma once

#include <vector>

#include "raster/Drawing.h"

namespace atlasgen {

enum class GunKind { Pistol, Revolver, Smg, Rifle, Shotgun, Sniper, MachineGun, Minigun, Launcher, Blaster };

// The four colours of a gun: body, bare metal (barrels, bolts), furniture (grip, stock,
// handguard) and a small accent (sights, lenses, glow).
struct GunLook {
    Color frame;
    Color metal;
    Color furniture;
    Color accent;
};

struct GunModel {
    GunKind kind;
    int variant;  // shape variant within the kind
    GunLook look;
};

// Row n − 1 is gun n.
const std::vector<GunModel>& GunTable();

// Natural size of a gun picture of this kind (barrel to +x).
struct GunSize {
    int width;
    int height;
};
GunSize SizeOf(GunKind kind);

Drawing DrawGun(const GunModel& model);

}  // namespace atlasgen
