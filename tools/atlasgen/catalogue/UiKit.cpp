/*
 * Adds ready-styled buttons and cards to a caller's Drawing; nothing is painted until that Drawing
 * is rendered, so parts added later lie on top.
 */
#include "catalogue/UiKit.h"

#include "catalogue/ShapeKit.h"

namespace atlasgen {

Style UiStyle(float scale) {
    return Style{ink::kOutline, 4.0f, 2.0f, 6.0f, 3.0f, 2.0f}.Scaled(scale);
}

void Raised(Drawing& d, float x0, float y0, float x1, float y1, float radius, Color face, float depth) {
    // Base and face are offset by `depth`: for y from 0 to 60 and depth 8, the base spans 8 to 60
    // and the face 0 to 52, leaving an 8-unit strip visible below.
    d.Add({Box2(x0, y0 + depth, x1, y1, radius), Paint::Solid(ShadowOf(face)), kSilhouette | kLined});
    d.Add({Box2(x0, y0, x1, y1 - depth, radius), Paint::Linear(Lighter(face, 0.18f), face, {x0, y0}, {x0, y1 - depth}),
           kSilhouette | kLined});
    const float inset = std::max(3.0f, radius * 0.35f);
    d.Detail(Box2(x0 + inset, y0 + inset * 0.7f, x1 - inset, y0 + inset * 0.7f + std::max(4.0f, (y1 - y0) * 0.12f),
                  radius * 0.5f),
             WithAlpha(ink::kWhite, 0.45f));
}

void Card(Drawing& d, float x0, float y0, float x1, float y1, float radius, Color rim, Color field, float rimWidth) {
    d.Add({Box2(x0, y0, x1, y1, radius), Paint::Solid(rim), kSilhouette | kShaded | kHighlit});
    // Subtracting the rim width keeps inner and outer corners concentric: radius 20 with rim 6
    // gives 14. The floor of 2 stops a wide rim from making it negative.
    d.Add({Box2(x0 + rimWidth, y0 + rimWidth, x1 - rimWidth, y1 - rimWidth, std::max(2.0f, radius - rimWidth)),
           Paint::Linear(Lighter(field, 0.12f), field, {x0, y0}, {x0, y1}), kLined});
}

}  // namespace atlasgen
