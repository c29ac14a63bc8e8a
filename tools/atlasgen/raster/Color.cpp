/*
 * Derives tones from a base colour by mixing or scaling its channels; the shading helpers keep the
 * alpha of their input.
 */
#include "raster/Color.h"

#include <algorithm>

namespace atlasgen {

// Interpolates alpha as well and does not clamp t.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color ShadowOf(Color c) {
    // Darken and pull slightly toward violet, so shadows stay lively instead of muddy.
    const Color tint{0.22f, 0.16f, 0.36f, c.a};
    const Color dark{c.r * 0.74f, c.g * 0.70f, c.b * 0.78f, c.a};
    // White comes out at about (0.68, 0.64, 0.73).
    return Mix(dark, tint, 0.12f);
}

Color HighlightOf(Color c) {
    return Mix(c, Color{1.0f, 1.0f, 0.96f, c.a}, 0.42f);
}

Color Darker(Color c, float amount) {
    // Clamped so that an amount above 1 gives black, not negative channels.
    const float k = std::clamp(1.0f - amount, 0.0f, 1.0f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Lighter(Color c, float amount) {
    return Mix(c, Color{1.0f, 1.0f, 1.0f, c.a}, amount);
}

}  // namespace atlasgen
