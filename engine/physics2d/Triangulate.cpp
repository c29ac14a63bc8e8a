/*
 * Splits outlines into triangles by repeatedly cutting off a corner whose triangle holds no other
 * remaining corner. Every test rests on the sign of Cross, so the winding is settled first and the
 * resulting triangles are anticlockwise whichever way the outline ran.
 */
#include "engine/physics2d/Triangulate.h"

#include <algorithm>

namespace engine {

namespace {

// Positive when the path o, a, b turns left and 0 when it is straight: (0,0), (1,0), (1,1) gives
// 1.
float Cross(Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Inside(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Holds for an anticlockwise a, b, c only; points on an edge count as inside.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float TwiceSignedArea(const std::vector<Vec3>& outline) {
    float sum = 0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vec3 a = outline[i], b = outline[(i + 1) % n];
        // The unit square taken anticlockwise sums to 0 + 1 + 1 + 0 = 2.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool IsConvex(const std::vector<Vec3>& outline) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]) < 0) return false;
    }
    return true;
}

std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vec3>& outline) {
    std::vector<std::array<std::size_t, 3>> triangles;
    std::vector<std::size_t> left(outline.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    // Work anticlockwise: an ear is then a left turn.
    if (TwiceSignedArea(outline) < 0) std::reverse(left.begin(), left.end());

    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0, n = left.size(); i < n; ++i) {
            const std::size_t ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            const Vec3 a = outline[ia], b = outline[ib], c = outline[ic];
            // Inward and straight corners cannot be ears.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j : left) {
                if (j != ia && j != ib && j != ic && Inside(outline[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        // No corner was removed, so another pass would find the same and never end.
        if (!cut) return triangles;
    }
    // A last triangle without area is dropped.
    if (left.size() == 3 && Cross(outline[left[0]], outline[left[1]], outline[left[2]]) > 0) {
        triangles.push_back({left[0], left[1], left[2]});
    }
    return triangles;
}

}  // namespace engine
