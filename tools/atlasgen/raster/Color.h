#pragma once

#include <cstdint>

namespace atlasgen {

// Straight (not premultiplied) colour, every channel 0…1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float alpha);
// The two extra tones of the flat style: one cooler shadow and one lighter highlight per colour.
Color ShadowOf(Color c);
Color HighlightOf(Color c);
Color Darker(Color c, float amount);
Color Lighter(Color c, float amount);

namespace ink {
// The one outline colour every sprite shares.
constexpr Color kOutline = Hex(0x1d1a2b);
constexpr Color kWhite = Hex(0xffffff);
constexpr Color kBlack = Hex(0x000000);
}  // namespace ink

// The light band around the gunman, the enemies and the bosses, which keeps
// them clear of every wall and step colour.
constexpr Color kFigureRim = Hex(0xf4f0e2);
constexpr float kFigureRimWidth = 2.5f;

}  // namespace atlasgen
