#pragma once

namespace engine {

// Layout units per Box2D metre. Box2D is tuned for pieces of 0.1 to 10 m and
// ours measure 5 to 1000 units, so 100 units make one metre. Everything the
// physics module offers (positions, sizes, velocities, forces, gravity) is in
// layout units; only the module's own code sees metres.
inline constexpr float kUnitsPerMetre = 100.0f;

inline constexpr float ToMetres(float units) {
    return units / kUnitsPerMetre;
}
inline constexpr float ToUnits(float metres) {
    return metres * kUnitsPerMetre;
}

// The world's pull when nothing else is set: 9.81 m/s² downwards, in units/s².
inline constexpr float kDefaultGravityY = -9.81f * kUnitsPerMetre;

}  // namespace engine
